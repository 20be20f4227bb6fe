// SPDX-License-Identifier: LGPL-2.1-or-later
#include "velaccountexistsdialog.h"

#include "vellogging.h"

#include <mlabel.h>

#include <QVBoxLayout>

// A modal message with an OK button whose single label sets the given e-mail address into a
// translated sentence.
VelAccountExistsDialog::VelAccountExistsDialog(const QString &email)
    : MDialog(qtTrId("qtn_asnc::account_exists_title"), M::OkButton)
{
    qCDebug(velPages) << Q_FUNC_INFO;
    setModal(true);

    // Layout and label are children of the central widget, so they go with the dialog and need no
    // delete.
    auto *layout = new QVBoxLayout(centralWidget());
    auto *label = new MLabel(qtTrId("qtn_asnc::account_exists_error").arg(email), centralWidget());
    label->setObjectName(QStringLiteral("velAccountExistsLabel"));
    label->setStyleName(QStringLiteral("CommonQueryText"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText); // the address is the user's text, never markup
    layout->addWidget(label, 0, Qt::AlignCenter);
}
