// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef MTEXTEDITVKB_H
#define MTEXTEDITVKB_H

#include <mtextedit.h>

// A text field that drives the virtual keyboard's action key: usable only
// while the field holds text (unless always enabled), moving focus to the
// next field or closing the keyboard as its return mode says.
class MTextEditVkb : public MTextEdit
{
    Q_OBJECT
public:
    enum ReturnMode { NoReturnAction = 0, FocusNextField = 1, CloseKeyboard = 2 };

    explicit MTextEditVkb(MTextEditModel::LineMode lineMode = MTextEditModel::SingleLine,
                          const QString &text = QString(), QWidget *parent = nullptr);
    ~MTextEditVkb() override;

    void setActionKeyLabel(const QString &label);
    // Rewires the return key at once when the field already handles it.
    void setReturnMode(ReturnMode mode);
    void setNextField(MTextEditVkb *field);
    void setActionKeyAlwaysEnabled();
    void disableActionKeyHighlight() { noHighlight = true; }
    void setActionKeyEnabled(bool enabled);
    void setReturnHandling(bool on);

    int attributeExtensionId() const { return extensionId; }
    bool isReturnConnected() const { return returnConnected; }

public Q_SLOTS:
    void fieldEditChanged();
    void onReturnPressed();
    void offReturnPressed();

private:
    bool returnConnected = false;
    bool actionKeyEnabled = false;
    int extensionId;
    bool alwaysEnabled = false;
    bool noHighlight = false;
    MTextEditVkb *nextField = nullptr;
    ReturnMode returnMode = NoReturnAction;
};

#endif
