// SPDX-License-Identifier: LGPL-2.1-or-later
#include "mlayout.h"

#include <QLayout>
#include <QVariant>
#include <QWidget>

namespace {
// Set on a widget the layout (not its owner) hid.
const char *const HiddenByLayout = "mHiddenByLayout";
} // namespace

// Switches a widget between several arrangements. Policies register themselves, the first one
// becoming active, and a change to the active one ends in invalidate(), which throws away the Qt
// layout and has the policy build a new one. Items that only inactive policies hold are hidden and
// marked, so that they can be shown again later. Remaining policies are deleted with the MLayout.
MLayout::MLayout(QWidget *parent)
    : QObject(parent)
    , m_widget(parent)
{
}

MLayout::~MLayout()
{
    // Works on a copy because deleting a policy calls unregisterPolicy(), which changes
    // m_policies.
    const QList<MAbstractLayoutPolicy *> policies = m_policies;
    for (MAbstractLayoutPolicy *policy : policies)
        delete policy;
}

void MLayout::registerPolicy(MAbstractLayoutPolicy *policy)
{
    m_policies.append(policy);
    if (!m_active)
        setPolicy(policy);
}

void MLayout::unregisterPolicy(MAbstractLayoutPolicy *policy)
{
    // Leaves the list before another policy is activated: invalidate() calls count() on the listed
    // policies, and this one may already be in its base destructor, where that function is pure
    // virtual.
    m_policies.removeAll(policy);
    if (m_active == policy) {
        m_active = nullptr;
        if (!m_policies.isEmpty())
            setPolicy(m_policies.first());
    }
}

void MLayout::setPolicy(MAbstractLayoutPolicy *policy)
{
    if (!m_policies.contains(policy))
        return;
    m_active = policy;
    invalidate();
}

void MLayout::setContentsMargins(int left, int top, int right, int bottom)
{
    m_margins = QMargins(left, top, right, bottom);
    invalidate();
}

void MLayout::invalidate()
{
    if (!m_widget || !m_active)
        return;
    // A widget holds one layout at a time, so the old one must go before apply() installs the
    // next.
    delete m_widget->layout(); // the widgets stay, only their arrangement goes
    for (MAbstractLayoutPolicy *policy : qAsConst(m_policies)) {
        if (policy == m_active)
            continue;
        for (int i = 0; i < policy->count(); ++i) {
            QWidget *item = policy->itemAt(i);
            if (item && !m_active->contains(item))
                hideArranged(item);
        }
    }
    m_active->apply(m_widget);
    // Both margins add up: 8 on the layout and 4 on the policy give 12.
    if (QLayout *layout = m_widget->layout())
        layout->setContentsMargins(m_margins + m_active->m_margins);
    for (int i = 0; i < m_active->count(); ++i) {
        // A child that was never explicitly shown or hidden also counts as hidden, hence the
        // attribute test: such a new item is shown.
        QWidget *item = m_active->itemAt(i);
        // What its owner hid stays hidden; what the layout hid comes back.
        const bool ownersChoice = item && item->isHidden() && item->testAttribute(Qt::WA_WState_ExplicitShowHide)
            && !item->property(HiddenByLayout).toBool();
        if (item && !ownersChoice) {
            item->setProperty(HiddenByLayout, QVariant());
            item->show();
        }
    }
}

void MLayout::hideArranged(QWidget *item)
{
    item->hide();
    item->setProperty(HiddenByLayout, true);
}

MAbstractLayoutPolicy::MAbstractLayoutPolicy(MLayout *layout)
    : m_layout(layout)
{
}

MAbstractLayoutPolicy::~MAbstractLayoutPolicy()
{
    if (m_layout)
        m_layout->unregisterPolicy(this);
}

void MAbstractLayoutPolicy::registerWithLayout()
{
    // The first policy is applied at once, through virtual functions, so the derived object must
    // be ready by now.
    m_layout->registerPolicy(this);
}

void MAbstractLayoutPolicy::adopt(QWidget *widget)
{
    QWidget *host = m_layout->parentWidget();
    if (host && widget->parentWidget() != host)
        widget->setParent(host);
    MAbstractLayoutPolicy *active = m_layout->policy();
    if (active && active != this && !active->contains(widget))
        MLayout::hideArranged(widget);
}

void MAbstractLayoutPolicy::activate()
{
    m_layout->setPolicy(this);
}

bool MAbstractLayoutPolicy::isActive() const
{
    return m_layout->policy() == this;
}

void MAbstractLayoutPolicy::setContentsMargins(int left, int top, int right, int bottom)
{
    m_margins = QMargins(left, top, right, bottom);
    changed();
}

void MAbstractLayoutPolicy::setSpacing(int spacing)
{
    m_spacing = spacing;
    changed();
}

bool MAbstractLayoutPolicy::contains(QWidget *widget) const
{
    for (int i = 0; i < count(); ++i) {
        if (itemAt(i) == widget)
            return true;
    }
    return false;
}

void MAbstractLayoutPolicy::changed()
{
    if (isActive())
        m_layout->invalidate();
}
