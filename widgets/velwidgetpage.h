// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef VELWIDGETPAGE_H
#define VELWIDGETPAGE_H

#include <settingschanges.h>
#include <velsettings.h>

#include <mwidget.h>

#include <functional>

class MButton;
class MTextEditVkb;
namespace Accounts {
class Account;
}
namespace VelUtils {
class StoredValues;
}

// A settings value as a panel shows it: the record's when it holds the key
// (what the user changed since the page opened), otherwise the account's
// stored value in the key's own scope, otherwise empty, false or 0.
QString readStringSetting(const QString &key, const VelUtils::Settings *settings, Accounts::Account *account);
bool readBoolSetting(const QString &key, const VelUtils::Settings *settings, Accounts::Account *account);
int readIntSetting(const QString &key, const VelUtils::Settings *settings, Accounts::Account *account);

// Base of the settings panels: a group of controls showing the record and
// the account, which it never writes. A panel binds each key it shows to
// its control once; its owner takes what the user changed, either all at
// once (changes(), on Save) or as the user goes (changed()).
class VelWidgetPage : public MWidget
{
    Q_OBJECT
public:
    VelWidgetPage(const VelUtils::Settings *settings, Accounts::Account *account, QWidget *parent = nullptr);

    // The keys the panel shows, in the order they were bound.
    QStringList keys() const;
    // What the controls hold that differs from what the panel showed.
    virtual VelUtils::SettingsChanges changes() const;
    // Why the panel cannot be saved as it is (to show the user); empty when
    // it can.
    virtual QString refusal() { return QString(); }

Q_SIGNALS:
    // The user changed a control of a panel whose owner takes changes as
    // they come.
    void changed(const VelUtils::SettingsChanges &changes);

public Q_SLOTS:
    // Fills every control from the record and the account.
    virtual void updateAppearance() { showBound(); }

protected:
    VelUtils::StoredValues values() const;
    // `key` shown by `show` (given the record's, else the account's value;
    // invalid when neither holds one) and read back by `read` (an invalid
    // value: no choice made, nothing to save).
    void bind(const QString &key, std::function<void(const QVariant &)> show, std::function<QVariant()> read);
    void bindText(const QString &key, MTextEditVkb *field);
    void bindSwitch(const QString &key, MButton *toggle);
    // Fills the bound controls without their change handlers.
    void showBound();
    // Emits changed() with `key` set to `value`.
    void report(const QString &key, const QVariant &value);

    const VelUtils::Settings *settings; // not owned
    Accounts::Account *account; // not owned; may be null

private:
    struct Binding
    {
        QString key;
        std::function<void(const QVariant &)> show;
        std::function<QVariant()> read;
    };
    QList<Binding> m_bindings;
};

#endif
