// SPDX-License-Identifier: LGPL-2.1-or-later
#include "velwidgetpage.h"

#include "mtexteditvkb.h"

#include <storedvalues.h>

#include <mbutton.h>

// Each reader builds a temporary StoredValues over the record and the account and asks it for one
// typed value, so no result is kept here between calls. The page constructor just stores the two
// pointers its panels share.
QString readStringSetting(const QString &key, const VelUtils::Settings *settings, Accounts::Account *account)
{
    return VelUtils::StoredValues(settings, account).text(key);
}

bool readBoolSetting(const QString &key, const VelUtils::Settings *settings, Accounts::Account *account)
{
    return VelUtils::StoredValues(settings, account).flag(key);
}

int readIntSetting(const QString &key, const VelUtils::Settings *settings, Accounts::Account *account)
{
    return VelUtils::StoredValues(settings, account).number(key);
}

VelWidgetPage::VelWidgetPage(const VelUtils::Settings *settings, Accounts::Account *account, QWidget *parent)
    : MWidget(parent)
    , settings(settings)
    , account(account)
{
    VEL_ASSERT(settings);
    qRegisterMetaType<VelUtils::SettingsChanges>(); // for queued connections and signal spies
}

VelUtils::StoredValues VelWidgetPage::values() const
{
    return VelUtils::StoredValues(settings, account);
}

QStringList VelWidgetPage::keys() const
{
    QStringList keys;
    for (const Binding &each : m_bindings)
        keys << each.key;
    return keys;
}

VelUtils::SettingsChanges VelWidgetPage::changes() const
{
    const VelUtils::StoredValues shown = values();
    VelUtils::SettingsChanges changes;
    for (const Binding &each : m_bindings) {
        const QVariant value = each.read();
        if (value.isValid())
            changes.setIfChanged(shown, each.key, value);
    }
    return changes;
}

void VelWidgetPage::bind(const QString &key, std::function<void(const QVariant &)> show,
                         std::function<QVariant()> read)
{
    m_bindings.append({key, std::move(show), std::move(read)});
}

void VelWidgetPage::bindText(const QString &key, MTextEditVkb *field)
{
    bind(
        key,
        // Not quiet: the field keeps its own state (its action key) by its
        // change signal.
        [field](const QVariant &value) { field->setText(value.toString()); },
        [field] { return QVariant(field->text()); });
}

void VelWidgetPage::bindSwitch(const QString &key, MButton *toggle)
{
    bind(
        key,
        [toggle](const QVariant &value) {
            const QSignalBlocker quiet(toggle); // showing is not switching
            toggle->setChecked(value.toBool());
        },
        [toggle] { return QVariant(toggle->isChecked()); });
}

void VelWidgetPage::showBound()
{
    const VelUtils::StoredValues shown = values();
    for (const Binding &each : m_bindings)
        each.show(shown.value(each.key));
}

void VelWidgetPage::report(const QString &key, const QVariant &value)
{
    VelUtils::SettingsChanges change;
    change.set(key, value);
    Q_EMIT changed(change);
}
