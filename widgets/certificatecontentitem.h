// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef CERTIFICATECONTENTITEM_H
#define CERTIFICATECONTENTITEM_H

#include <mlistitem.h>

class MLabel;
class QVBoxLayout;

// One row of the certificate list: title, subtitle and a side text that
// says when the certificate is not valid now.
class CertificateContentItem : public MListItem
{
    Q_OBJECT
public:
    explicit CertificateContentItem(QWidget *parent = nullptr);

    virtual QString title() const;
    virtual void setTitle(const QString &text);
    virtual QString subtitle() const;
    virtual void setSubtitle(const QString &text);
    virtual QString sideText() const;
    virtual void setSideText(const QString &text);
    virtual void createLayout();
    virtual MLabel *titleLabelWidget();
    virtual MLabel *subtitleLabelWidget();
    virtual MLabel *sideTextLabelWidget();

private:
    MLabel *makeLabel(const char *objectName, const char *styleName, bool elide);

    QVBoxLayout *layout = nullptr;
    MLabel *titleLabel = nullptr;
    MLabel *subtitleLabel = nullptr;
    MLabel *sideTextLabel = nullptr;
};

#endif
