// SPDX-License-Identifier: LGPL-2.1-or-later
#include "mtexteditvkb.h"

#include <velassert.h>

#include <minputmethodstate.h>

namespace {
const QString Keys = QStringLiteral("/keys");
const QString ActionKey = QStringLiteral("actionKey");
} // namespace

// Keeps two things in step with the text: the action key's state, sent to the input method under
// this field's own extension id, and the connections of returnPressed. Each text change reaches
// fieldEditChanged(), which turns both on or off. The flags actionKeyEnabled and returnConnected
// record the current state, so repeated edits neither resend attributes nor connect twice.
// returnMode decides which connections setReturnHandling() makes, so a mode or next field may
// change only after the old connections are gone.
MTextEditVkb::MTextEditVkb(MTextEditModel::LineMode lineMode, const QString &text, QWidget *parent)
    : MTextEdit(lineMode, text, parent)
    , extensionId(MInputMethodState::instance()->registerAttributeExtension(QString()))
{
    attachToolbar(extensionId);
    const bool res = connect(this, &MTextEdit::textChanged, this, &MTextEditVkb::fieldEditChanged);
    VEL_ASSERT(res);
    setActionKeyEnabled(false);
}

// The id was registered in the constructor and is released here, once for each field.
MTextEditVkb::~MTextEditVkb()
{
    MInputMethodState::instance()->unregisterAttributeExtension(extensionId);
}

void MTextEditVkb::setActionKeyEnabled(bool enabled)
{
    MInputMethodState *state = MInputMethodState::instance();
    state->setExtendedAttribute(extensionId, Keys, ActionKey, QStringLiteral("enabled"), enabled);
    state->setExtendedAttribute(extensionId, Keys, ActionKey, QStringLiteral("highlighted"),
                                noHighlight ? false : enabled);
    actionKeyEnabled = enabled;
}

void MTextEditVkb::setActionKeyLabel(const QString &label)
{
    MInputMethodState::instance()->setExtendedAttribute(extensionId, Keys, ActionKey, QStringLiteral("label"), label);
}

// The old connections are dropped while returnMode still names them, as setReturnHandling() picks
// what to disconnect by the current mode. Going from CloseKeyboard to FocusNextField with text "a"
// removes one connection and then makes two. An empty field that was not wired stays so until text
// arrives.
void MTextEditVkb::setReturnMode(ReturnMode mode)
{
    if (mode == returnMode)
        return;
    const bool wired = returnConnected;
    if (wired)
        setReturnHandling(false);
    returnMode = mode;
    if (wired || alwaysEnabled || !text().isEmpty())
        setReturnHandling(true);
}

void MTextEditVkb::setReturnHandling(bool on)
{
    if (returnMode == FocusNextField) {
        // returnConnected stays false here, which lets a later setNextField() or text change try
        // again.
        if (!nextField)
            return;
        if (on) {
            // Slots run in the order they were connected, so this field gives up focus before
            // nextField takes it.
            bool res = connect(this, &MTextEdit::returnPressed, this, &MTextEditVkb::offReturnPressed);
            VEL_ASSERT(res);
            res = connect(this, &MTextEdit::returnPressed, nextField, &MTextEditVkb::onReturnPressed);
            VEL_ASSERT(res);
        } else {
            disconnect(this, &MTextEdit::returnPressed, this, &MTextEditVkb::offReturnPressed);
            disconnect(this, &MTextEdit::returnPressed, nextField, &MTextEditVkb::onReturnPressed);
        }
        returnConnected = on;
    } else if (returnMode == CloseKeyboard) {
        if (on) {
            const bool res = connect(this, &MTextEdit::returnPressed, this, &MTextEditVkb::offReturnPressed);
            VEL_ASSERT(res);
        } else {
            disconnect(this, &MTextEdit::returnPressed, this, &MTextEditVkb::offReturnPressed);
        }
        returnConnected = on;
    }
}

void MTextEditVkb::onReturnPressed()
{
    setFocus();
}

void MTextEditVkb::offReturnPressed()
{
    if (hasFocus())
        clearFocus();
}

void MTextEditVkb::fieldEditChanged()
{
    // A direct call has no sender, and the field then falls back to its own text.
    auto *field = qobject_cast<MTextEditVkb *>(sender());
    const QString text = field ? field->text() : this->text();
    if (!alwaysEnabled && text.isEmpty()) {
        if (actionKeyEnabled)
            setActionKeyEnabled(false);
        if (returnConnected)
            setReturnHandling(false);
    } else {
        if (!actionKeyEnabled)
            setActionKeyEnabled(true);
        if (!returnConnected)
            setReturnHandling(true);
    }
}

void MTextEditVkb::setNextField(MTextEditVkb *field)
{
    // Has to run before nextField is replaced, or the connection to the old field would remain.
    if (nextField && returnConnected)
        setReturnHandling(false);
    nextField = field;
    if (!returnConnected)
        setReturnHandling(true);
}

// From here on an empty text no longer turns the key or the return handling off.
void MTextEditVkb::setActionKeyAlwaysEnabled()
{
    alwaysEnabled = true;
    setActionKeyEnabled(true);
    if (!returnConnected)
        setReturnHandling(true);
}
