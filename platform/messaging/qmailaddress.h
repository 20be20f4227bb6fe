// SPDX-License-Identifier: LGPL-2.1-or-later
#ifndef QMAILADDRESS_H
#define QMAILADDRESS_H

#include <QString>

// A mail address as the user typed it.
class QMailAddress
{
public:
    explicit QMailAddress(const QString &address);

    QString address() const { return m_address; }
    // True when the whole text is one RFC 5322 addr-spec (local part "@"
    // domain, no display name, no comments), with RFC 6532's UTF-8 letters
    // allowed and RFC 5321's length limits applied.
    bool isEmailAddress() const;

private:
    QString m_address;
};

#endif
