// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef MLAYOUT_H
#define MLAYOUT_H

#include <QList>
#include <QMargins>
#include <QObject>
#include <QPointer>

class MAbstractLayoutPolicy;
class QWidget;

// The layout of a widget, arranged by one of several policies at a time:
// each policy has its own items and arrangement; switching the active policy
// re-arranges the widget at once, hiding what the new policy does not hold.
class MLayout : public QObject
{
    Q_OBJECT
public:
    explicit MLayout(QWidget *parent);
    ~MLayout() override;

    QWidget *parentWidget() const { return m_widget; }
    MAbstractLayoutPolicy *policy() const { return m_active; }
    void setPolicy(MAbstractLayoutPolicy *policy);
    QList<MAbstractLayoutPolicy *> registeredPolicies() const { return m_policies; }
    void setContentsMargins(int left, int top, int right, int bottom);
    QMargins contentsMargins() const { return m_margins; }

    // Re-arranges the widget after its active policy changed. Items their
    // owner hid stay hidden.
    void invalidate();
    // Hides an item that the active policy does not arrange.
    static void hideArranged(QWidget *item);

private:
    friend class MAbstractLayoutPolicy;
    void registerPolicy(MAbstractLayoutPolicy *policy);
    void unregisterPolicy(MAbstractLayoutPolicy *policy);

    QPointer<QWidget> m_widget;
    QList<MAbstractLayoutPolicy *> m_policies;
    MAbstractLayoutPolicy *m_active = nullptr;
    QMargins m_margins;
};

// What all policies share: items, margins, spacing.
class MAbstractLayoutPolicy
{
public:
    explicit MAbstractLayoutPolicy(MLayout *layout);
    virtual ~MAbstractLayoutPolicy();
    MAbstractLayoutPolicy(const MAbstractLayoutPolicy &) = delete;
    MAbstractLayoutPolicy &operator=(const MAbstractLayoutPolicy &) = delete;

    MLayout *layout() const { return m_layout; }
    void activate();
    bool isActive() const;
    void setContentsMargins(int left, int top, int right, int bottom);
    void setSpacing(int spacing);
    int spacing() const { return m_spacing; }

    virtual int count() const = 0;
    virtual QWidget *itemAt(int index) const = 0;
    virtual void removeItem(QWidget *widget) = 0;
    bool contains(QWidget *widget) const;

protected:
    friend class MLayout;
    // Builds the Qt layout that arranges this policy's items on `host`.
    virtual void apply(QWidget *host) = 0;
    void changed();
    // Called by each concrete policy's constructor, once it can arrange items.
    void registerWithLayout();
    // Makes `widget` a child of the layout's widget, hidden unless the active
    // policy arranges it.
    void adopt(QWidget *widget);

    MLayout *m_layout;
    QMargins m_margins;
    int m_spacing = 0;
};

#endif
