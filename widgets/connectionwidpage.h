// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef CONNECTIONWIDPAGE_H
#define CONNECTIONWIDPAGE_H

#include "velwidgetpage.h"

#include <mapplicationpage.h>

#include <QPointer>

#include <functional>
#include <optional>

class MButton;
class MComboBox;
class MTextEditVkb;
class TitleWidget;
class UnfoldableWidgetPage;

// Server, TLS, port, conflict policy, client certificate and provisioning.
// On the service-selection page of a new account (serviceSelection) every
// change is reported at once (changed()); as the connection page of an
// existing account the owning page takes its changes() on Save.
class ConnectionWidPage : public VelWidgetPage
{
    Q_OBJECT
public:
    ConnectionWidPage(const VelUtils::Settings *settings, Accounts::Account *account, QWidget *parent,
                      bool serviceSelection);
    ~ConnectionWidPage() override;

    QString domainText() const;
    QString serverText() const;
    QString portText() const;
    // The port field's value when it is a port (1-65535), else the stored
    // one when that is a port, else 0.
    int port() const;
    bool secureConnection() const;
    // The chosen policy; -1 when none is shown (nothing stored, or a value
    // that is no policy).
    int conflictPolicy() const;
    // The certificate page, once it was opened.
    MApplicationPage *certificatePage() const { return m_certificatePage; }

    // Makes the page the certificate row opens (the pages' own certificate
    // page; without one, a plain page around the certificate panel).
    using CertificatePageFactory = std::function<MApplicationPage *(const VelUtils::Settings *, Accounts::Account *)>;
    void setCertificatePageFactory(CertificatePageFactory factory) { m_certificatePageFactory = std::move(factory); }

    // Takes a pasted URL apart: its scheme sets TLS, its port the port, its
    // path goes; the server field keeps the host. Runs when the field loses
    // focus, and before the panel is taken.
    void normalizeServer();
    // A server is needed (and, for a new account, a port).
    QString refusal() override;

public Q_SLOTS:
    void updateAppearance() override;
    void serverTextEditChanged();
    void useSSLButtonToggled(bool checked);
    void portTextEditChanged();
    void noProvisionButtonToggled(bool checked);
    void policySelChanged(int index);
    void onCertificateLabelClicked();
    // The certificate page's choice: reported at once on the service page,
    // kept pending (until the owning page takes the changes) otherwise.
    void chooseCertificate(const QString &id);

private:
    void addAdvanced(class MLinearLayoutPolicy *policy, Qt::Alignment alignment);
    void showAdvanced(bool shown);
    void bindAll();
    void connectAll(bool serviceSelection);
    void bindTrimmed(const QString &key, MTextEditVkb *field);
    void showPort();
    void showConflictPolicy();
    QString storedPortText() const;
    void showCertificate(const QString &id);
    void setPortText(const QString &text);

    TitleWidget *m_header = nullptr;
    MTextEditVkb *m_domain = nullptr;
    MTextEditVkb *m_server;
    MButton *m_useSSL;
    MTextEditVkb *m_port;
    MTextEditVkb *m_oauthClientId;
    MTextEditVkb *m_oauthTenant;
    MButton *m_applyPolicies;
    UnfoldableWidgetPage *m_advancedRow = nullptr;
    QWidget *m_advanced = nullptr; // the advanced settings, folded away
    MComboBox *m_policy;
    UnfoldableWidgetPage *m_certificate;
    QPointer<MApplicationPage> m_certificatePage;
    CertificatePageFactory m_certificatePageFactory;
    std::optional<QString> m_pendingCertificate;
    bool m_serviceSelection;
};

#endif
