// SPDX-License-Identifier: LGPL-2.1-or-later
#include "qmailaddress.h"

#include <QByteArray>

namespace {

// RFC 5321 limits, in octets.
constexpr int MaxLocalPart = 64;
// Applies to the whole address, the "@" included.
constexpr int MaxAddress = 254;

bool isAtext(unsigned char c)
{
    // The text is examined byte by byte, so a non-ASCII letter arrives as several bytes, each 0x80
    // or above, and each is accepted here.
    if (c >= 0x80) // UTF-8 sequence (RFC 6532)
        return true;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    static const char specials[] = "!#$%&'*+-/=?^_`{|}~";
    for (const char *s = specials; *s; ++s) {
        if (c == static_cast<unsigned char>(*s))
            return true;
    }
    return false;
}

// dot-atom = 1*atext *("." 1*atext); consumes up to `end`.
bool isDotAtom(const QByteArray &text, int begin, int end)
{
    if (begin >= end)
        return false;
    // True at the start and after each dot. A dot met in that state is a leading or doubled one,
    // so "a..b" fails at its second dot; "a." leaves the flag set and fails at the final return.
    bool atomEmpty = true;
    for (int i = begin; i < end; ++i) {
        const unsigned char c = static_cast<unsigned char>(text.at(i));
        if (c == '.') {
            if (atomEmpty)
                return false;
            atomEmpty = true;
        } else if (isAtext(c)) {
            atomEmpty = false;
        } else {
            return false;
        }
    }
    return !atomEmpty;
}

// quoted-string without surrounding CFWS; returns the index after the closing
// quote, or -1.
int quotedStringEnd(const QByteArray &text, int begin)
{
    if (begin >= text.size() || text.at(begin) != '"')
        return -1;
    for (int i = begin + 1; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text.at(i));
        if (c == '"')
            return i + 1;
        if (c == '\\') {
            // Steps over the escaped byte, so an escaped quote does not end the string; a
            // backslash as the last byte has nothing to escape and fails.
            if (++i >= text.size())
                return -1;
            const unsigned char escaped = static_cast<unsigned char>(text.at(i));
            if (escaped < 0x20 && escaped != '\t')
                return -1;
            if (escaped == 0x7f)
                return -1;
            continue;
        }
        if ((c < 0x20 && c != '\t') || c == 0x7f)
            return -1;
    }
    return -1;
}

// domain-literal = "[" *dtext "]", dtext printable ASCII but "[", "]", "\".
bool isDomainLiteral(const QByteArray &text, int begin, int end)
{
    // The length check comes first: it keeps a lone "[" out and makes both index reads valid. "[]"
    // passes, as the content may be empty.
    if (end - begin < 2 || text.at(begin) != '[' || text.at(end - 1) != ']')
        return false;
    for (int i = begin + 1; i < end - 1; ++i) {
        const unsigned char c = static_cast<unsigned char>(text.at(i));
        if (c < 33 || c > 126 || c == '[' || c == ']' || c == '\\')
            return false;
    }
    return true;
}

} // namespace

QMailAddress::QMailAddress(const QString &address)
    : m_address(address)
{
}

bool QMailAddress::isEmailAddress() const
{
    const QByteArray text = m_address.toUtf8();
    if (text.isEmpty() || text.size() > MaxAddress)
        return false;

    int at = -1;
    if (text.at(0) == '"') {
        // Finding the closing quote first keeps an "@" inside the quotes from being taken for the
        // separator: for "a@b"@c, quotes included, the result is 5, the index of the second "@".
        at = quotedStringEnd(text, 0);
        if (at < 0 || at >= text.size() || text.at(at) != '@')
            return false;
    } else {
        // An "@" is not allowed in a dot-atom, so with two of them the earlier one makes
        // isDotAtom() fail. The test for at <= 0 covers both a missing "@" and an empty local
        // part.
        at = text.lastIndexOf('@');
        if (at <= 0 || !isDotAtom(text, 0, at))
            return false;
    }
    // The index of the "@" equals the length of the local part in bytes, with any quotes counted.
    if (at > MaxLocalPart)
        return false;

    const int domainBegin = at + 1;
    if (domainBegin >= text.size())
        return false;
    if (text.at(domainBegin) == '[')
        return isDomainLiteral(text, domainBegin, text.size());
    return isDotAtom(text, domainBegin, text.size());
}
