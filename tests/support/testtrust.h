// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef TESTTRUST_H
#define TESTTRUST_H

#include "testdata.h"

#include <veltrust.h>

#include <functional>

// Decides about server certificates as the test says, without asking
// anyone and without client certificates.
class TestTrust : public VelTrust
{
public:
    using Decision = std::function<bool(const QList<QSslError> &)>;
    // `forTokens`: whether what it trusts counts as set up ahead (enough for
    // a bearer token), or only as the user's answer to a question.
    explicit TestTrust(Decision decide, bool forTokens = true)
        : m_decide(std::move(decide))
        , m_forTokens(forTokens)
    {
    }
    // Trusts the test hosts' certificate (hosts.pem) only.
    static TestTrust hostsCertificate()
    {
        return TestTrust([](const QList<QSslError> &errors) {
            for (const QSslError &error : errors) {
                if (error.certificate() != TestData::certificate(QStringLiteral("hosts.pem")))
                    return false;
            }
            return true;
        });
    }

    bool trusts(const QUrl &, const QList<QSslError> &errors) override { return m_decide(errors); }
    bool confirm(const QList<QSslError> &errors) override { return m_decide(errors); }
    bool trustsForToken(const QUrl &, const QList<QSslError> &errors) override { return m_forTokens && m_decide(errors); }
    void whenNotAsking(QObject *, std::function<void()> work) override { work(); }
    void applyClientCertificate(QSslConfiguration &, const QByteArray &) override {}

private:
    Decision m_decide;
    bool m_forTokens;
};

#endif
