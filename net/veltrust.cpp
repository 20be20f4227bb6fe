// SPDX-License-Identifier: LGPL-2.1-or-later
#include "veltrust.h"

namespace {

// Refuses every certificate and asks nobody; as no question is ever open, deferred work runs at
// once.
class NoTrust : public VelTrust
{
public:
    bool trusts(const QUrl &, const QList<QSslError> &) override { return false; }
    bool confirm(const QList<QSslError> &) override { return false; }
    void whenNotAsking(QObject *, std::function<void()> work) override { work(); }
    void applyClientCertificate(QSslConfiguration &, const QByteArray &) override {}
};

} // namespace

VelTrust *VelTrust::none()
{
    // Stateless, so one shared instance serves all callers; they must not delete it.
    static NoTrust trust;
    return &trust;
}
