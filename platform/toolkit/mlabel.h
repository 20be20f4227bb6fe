#ifndef MLABEL_H
#define MLABEL_H

#include <QLabel>

class MLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QString styleName READ styleName WRITE setStyleName)
public:
    explicit MLabel(QWidget *parent = nullptr);
    explicit MLabel(const QString &text, QWidget *parent = nullptr);

    QString styleName() const;
    void setStyleName(const QString &name);

    // Text too long for the label ends in "…" instead of widening it.
    bool textElide() const { return m_elide; }
    void setTextElide(bool elide);

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_elide = false;
};

#endif
