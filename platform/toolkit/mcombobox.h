// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef MCOMBOBOX_H
#define MCOMBOBOX_H

#include <QComboBox>

// A touch combo row: its title, under it the current choice, a drill-down
// arrow behind; a tap opens the list of choices. The choices come from an
// item model (setItemModel); the current index is -1 when nothing is chosen.
class MComboBox : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(QString styleName READ styleName WRITE setStyleName)
    Q_PROPERTY(QString title READ title WRITE setTitle)
public:
    explicit MComboBox(QWidget *parent = nullptr);

    QString styleName() const;
    void setStyleName(const QString &name);
    QString title() const { return m_title; }
    void setTitle(const QString &title);
    void setIconVisible(bool visible) { m_iconVisible = visible; }
    bool isIconVisible() const { return m_iconVisible; }
    void setItemModel(QAbstractItemModel *model) { setModel(model); }
    QAbstractItemModel *itemModel() const { return model(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
    bool m_iconVisible = false;
};

#endif
