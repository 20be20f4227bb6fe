// SPDX-License-Identifier: LGPL-2.1-or-later
#include "certificatequestiondialog.h"

#include <mapplicationwindow.h>
#include <mbutton.h>
#include <mlabel.h>

#include <QDateTime>
#include <QLocale>
#include <QScrollArea>
#include <QSslError>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString names(const QSslCertificate &certificate, bool issuer)
{
    auto info = [&](QSslCertificate::SubjectInfo field) {
        const QStringList values = issuer ? certificate.issuerInfo(field) : certificate.subjectInfo(field);
        return values.join(QStringLiteral(", "));
    };
    QStringList parts;
    for (const QString &part : {info(QSslCertificate::CommonName), info(QSslCertificate::Organization),
                                info(QSslCertificate::OrganizationalUnitName), info(QSslCertificate::LocalityName),
                                info(QSslCertificate::CountryName)}) {
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(QStringLiteral(" \u00b7 "));
}

QString fingerprint(const QSslCertificate &certificate)
{
    const QByteArray hex = certificate.digest(QCryptographicHash::Sha256).toHex().toUpper();
    QStringList pairs;
    for (int i = 0; i < hex.size(); i += 2)
        pairs << QString::fromLatin1(hex.mid(i, 2));
    return pairs.join(QLatin1Char(':'));
}

// A date as the user's locale writes it, in local time.
QString shownDate(const QDateTime &when)
{
    return QLocale().toString(when.toLocalTime().date(), QLocale::ShortFormat);
}

QString row(const QString &label, const QString &value)
{
    return QStringLiteral("<p><b>%1</b><br>%2</p>").arg(label.toHtmlEscaped(), value.toHtmlEscaped());
}

} // namespace

QStringList CertificateQuestionDialog::problems(const QSslCertificate &certificate, const QDateTime &now)
{
    QStringList found;
    if (now < certificate.effectiveDate())
        //% "It is not valid yet."
        found << qtTrId("qtn_certman::problem_not_yet_valid");
    if (now >= certificate.expiryDate())
        //% "It has expired."
        found << qtTrId("qtn_certman::problem_expired");
    if (certificate.isSelfSigned())
        //% "It is signed by itself, not by an authority this device trusts."
        found << qtTrId("qtn_certman::problem_self_signed");
    else if (!QSslCertificate::verify({certificate}).isEmpty())
        //% "It is not signed by an authority this device trusts."
        found << qtTrId("qtn_certman::problem_untrusted");
    if (certificate.isBlacklisted())
        //% "It is on the list of known bad certificates."
        found << qtTrId("qtn_certman::problem_blacklisted");
    return found;
}

CertificateQuestionDialog::CertificateQuestionDialog(const QSslCertificate &certificate, int timeoutSeconds)
    //% "Untrusted certificate"
    : MDialog(qtTrId("qtn_certman::untrusted_title"), M::YesButton | M::NoButton)
{
    setObjectName(QStringLiteral("wardenCertificateDialog"));
    setModal(true);
    setSystem(true);

    const QStringList wrong = problems(certificate, QDateTime::currentDateTimeUtc());
    QString text = QStringLiteral("<p>%1</p>")
                       //% "The server's certificate cannot be trusted automatically. Accept it only if you know it is your server's."
                       .arg(qtTrId("qtn_certman::question").toHtmlEscaped());
    // What is wrong first: it is what the answer turns on.
    //% "Problems"
    text += row(qtTrId("qtn_certman::problems"), wrong.join(QLatin1Char(' ')));
    //% "Issued to"
    text += row(qtTrId("qtn_certman::subject"), names(certificate, false));
    //% "Issued by"
    text += row(qtTrId("qtn_certman::issuer"), names(certificate, true));
    //% "Valid"
    text += row(qtTrId("qtn_certman::validity"),
                QStringLiteral("%1 \u2013 %2").arg(shownDate(certificate.effectiveDate()),
                                                   shownDate(certificate.expiryDate())));
    //% "SHA-256 fingerprint"
    text += row(qtTrId("qtn_certman::fingerprint"), fingerprint(certificate));

    auto *label = new MLabel;
    label->setObjectName(QStringLiteral("wardenCertificateText"));
    label->setTextFormat(Qt::RichText); // every value above is escaped
    label->setWordWrap(true);
    label->setText(text);
    label->setMargin(4);
    // Long names and several problems do not fit a phone's screen: the text
    // scrolls, and its scroll bar shows that there is more.
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("wardenCertificateScroll"));
    scroll->setProperty("styleName", QStringLiteral("CommonDialogScrollInverted"));
    scroll->setWidget(label);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setMaximumHeight(MApplicationWindow::PortraitHeight / 2);
    scroll->setAccessibleName(qtTrId("qtn_certman::untrusted_title"));
    setCentralWidget(scroll);

    MButton *accept = button(M::YesButton);
    accept->setObjectName(QStringLiteral("wardenAcceptButton"));
    //% "Accept"
    accept->setText(qtTrId("qtn_certman::accept"));
    MButton *reject = button(M::NoButton);
    reject->setObjectName(QStringLiteral("wardenRejectButton"));
    //% "Reject"
    reject->setText(qtTrId("qtn_certman::reject"));
    // The safe answer is the one a reflex gives.
    setDefaultButton(M::NoButton);

    if (timeoutSeconds > 0) {
        auto *timer = new QTimer(this);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, &MDialog::reject);
        timer->start(timeoutSeconds * 1000);
    }
}
