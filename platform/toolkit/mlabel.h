// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef MLABEL_H
#define MLABEL_H

#include <QLabel>
#include <QTextOption>

class MLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QString styleName READ styleName WRITE setStyleName)
public:
    explicit MLabel(QWidget *parent = nullptr);
    explicit MLabel(const QString &text, QWidget *parent = nullptr);

    QString styleName() const;
    void setStyleName(const QString &name);

    // Left and right are the leading and trailing sides, as with QLabel, but
    // for every text: a label in a right-to-left layout puts even a
    // left-to-right text (an address, an English name) on the right.
    // Qt::AlignAbsolute keeps the side as given.
    void setAlignment(Qt::Alignment alignment);

    // Text too long for the label ends in "…" instead of widening it.
    bool textElide() const { return m_elide; }
    void setTextElide(bool elide);

    // Where a word-wrapped label may break its lines; a word too long for the
    // line breaks anywhere with WrapAnywhere or WrapAtWordBoundaryOrAnywhere
    // (a plain label would run past its edge).
    QTextOption::WrapMode wordWrapMode() const { return m_wrapMode; }
    void setWordWrapMode(QTextOption::WrapMode mode);

    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void init();
    void applyAlignment();
    bool breaksAnywhere() const;
    // The text laid out in `width`; its height.
    qreal layOut(class QTextLayout &layout, qreal width) const;

    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool m_elide = false;
    QTextOption::WrapMode m_wrapMode = QTextOption::WordWrap;
};

#endif
