#include "velmessages.h"

#include "vellogging.h"

#include <mdialog.h>
#include <mlabel.h>

void VelUtils::showErrorDialog(const QString &message)
{
    qCDebug(velPages) << Q_FUNC_INFO << "Message:" << message;

    MDialog dialog(QString(), M::OkButton);
    dialog.setObjectName(QStringLiteral("velErrorDialog"));
    auto *label = new MLabel(message);
    label->setObjectName(QStringLiteral("velErrorLabel"));
    label->setWordWrap(true);
    dialog.setCentralWidget(label);
    dialog.setModal(true);
    dialog.setSystem(true);
    dialog.exec();
}
