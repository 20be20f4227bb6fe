// SPDX-License-Identifier: LGPL-2.1-or-later
#include "mlistitemaccessible.h"

#include "mbasiclistitem.h"
#include "mlistitem.h"
#include "mprogressindicator.h"

#include <QLabel>

namespace {

// Gives assistive technology its view of list rows and spinners. Qt calls this factory with an
// object and gets an interface for the types it knows, or null so that other factories can try.
// The row's interface reads name, description and selection from the live widget at each query,
// and its press action emits the same clicked() signal as mouse and keyboard.
QAccessibleInterface *listItemFactory(const QString &, QObject *object)
{
    if (auto *item = qobject_cast<MListItem *>(object))
        return new MListItemAccessible(item);
    // A spinner is a progress bar of unknown length, named by what it waits for.
    if (auto *spinner = qobject_cast<MProgressIndicator *>(object))
        return new QAccessibleWidget(spinner, QAccessible::ProgressBar);
    return nullptr;
}

} // namespace

MListItemAccessible::MListItemAccessible(QWidget *item)
    : QAccessibleWidget(item, QAccessible::Button)
{
}

void MListItemAccessible::install()
{
    // Every row's constructor calls this; the static's initializer runs once, so the factory is
    // registered a single time.
    static const bool installed = [] {
        QAccessible::installFactory(listItemFactory);
        return true;
    }();
    Q_UNUSED(installed)
}

QString MListItemAccessible::text(QAccessible::Text t) const
{
    // Without names of its own a row is read as what it shows: the first
    // label names it, the others describe it.
    QStringList shown;
    if (const auto *basic = qobject_cast<const MBasicListItem *>(widget())) {
        shown << basic->title() << basic->subtitle();
    } else {
        for (const QLabel *label : widget()->findChildren<QLabel *>()) {
            // isHidden() is true only for labels hidden explicitly, so a row not yet on screen
            // still has its name.
            if (!label->isHidden() && !label->text().isEmpty())
                shown << label->text();
        }
    }
    switch (t) {
    case QAccessible::Name:
        // A name set on the widget wins; value(0) gives an empty string when the row shows no
        // text.
        return widget()->accessibleName().isEmpty() ? shown.value(0) : widget()->accessibleName();
    case QAccessible::Description:
        if (!widget()->accessibleDescription().isEmpty())
            return widget()->accessibleDescription();
        shown.removeFirst();
        shown.removeAll(QString());
        // Labels "Network", "Connected" and "Strong" give the name "Network" and the description
        // "Connected, Strong".
        return shown.join(QStringLiteral(", "));
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State MListItemAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    // The base class's state is kept, and both flags are added only while the row is selected.
    if (const auto *item = qobject_cast<const MListItem *>(widget()); item && item->isSelected()) {
        state.selectable = true;
        state.selected = true;
    }
    return state;
}

QStringList MListItemAccessible::actionNames() const
{
    return QStringList {pressAction()} + QAccessibleWidget::actionNames();
}

void MListItemAccessible::doAction(const QString &actionName)
{
    if (actionName == pressAction())
        Q_EMIT static_cast<MListItem *>(widget())->clicked();
    else
        QAccessibleWidget::doAction(actionName);
}
