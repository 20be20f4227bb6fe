// SPDX-License-Identifier: LGPL-2.1-or-later
#include "activesyncwbxml.h"

#include "velassert.h"

#include <QHash>

namespace ActiveSyncWbxml {

namespace {

// Two kinds of value share this enum: whole bytes that stand alone, and the two top bits that are
// set on a tag token. That leaves the low six bits (0x3f) for the tag itself, and the tags start
// at 0x05 because the values below it are control tokens on every page. Opaque has both flag bits
// set, so it has to be recognised as a whole byte before the flags are tested.
enum Token : quint8 {
    SwitchPage = 0x00,
    End = 0x01,
    Entity = 0x02,
    StrI = 0x03,
    Literal = 0x04,
    Opaque = 0xC3,
    HasContent = 0x40,
    HasAttributes = 0x80,
};

// The order of `tags` is the numbering: the name at index i has token 0x05 + i, so leaving one out
// or moving one renumbers all that follow. FolderSync, at index 17 of page 7, is 0x16.
struct CodePage
{
    int number;
    const char *space;
    // Tag names from token 0x05 on.
    std::initializer_list<const char *> tags;
};

// MS-ASWBXML's code pages for the commands sent here, and the start of
// AirSync's: servers put a command's status there too (Horde answers a
// FolderSync with an AirSync Status when it demands a policy or a wipe).
const CodePage Pages[] = {
    {0, "AirSync",
     {"Sync", "Responses", "Add", "Change", "Delete", "Fetch", "SyncKey", "ClientId", "ServerId", "Status",
      "Collection", "Class"}},
    {7, "FolderHierarchy",
     {"Folders", "Folder", "DisplayName", "ServerId", "ParentId", "Type", "Response", "Status", "ContentClass",
      "Changes", "Add", "Delete", "Update", "SyncKey", "FolderCreate", "FolderDelete", "FolderUpdate", "FolderSync",
      "Count", "Version"}},
    {14, "Provision",
     {"Provision", "Policies", "Policy", "PolicyType", "PolicyKey", "Data", "Status", "RemoteWipe", "EASProvisionDoc",
      "DevicePasswordEnabled", "AlphanumericDevicePasswordRequired", "RequireStorageCardEncryption",
      "PasswordRecoveryEnabled", "DocumentBrowseEnabled", "AttachmentsEnabled", "MinDevicePasswordLength",
      "MaxInactivityTimeDeviceLock", "MaxDevicePasswordFailedAttempts", "MaxAttachmentSize",
      "AllowSimpleDevicePassword", "DevicePasswordExpiration", "DevicePasswordHistory", "AllowStorageCard",
      "AllowCamera", "RequireDeviceEncryption", "AllowUnsignedApplications", "AllowUnsignedInstallationPackages",
      "MinDevicePasswordComplexCharacters", "AllowWiFi", "AllowTextMessaging", "AllowPOPIMAPEmail", "AllowBluetooth",
      "AllowIrDA", "RequireManualSyncWhenRoaming", "AllowDesktopSync", "MaxCalendarAgeFilter", "AllowHTMLEmail",
      "MaxEmailAgeFilter", "MaxEmailBodyTruncationSize", "MaxEmailHTMLBodyTruncationSize",
      "RequireSignedSMIMEMessages", "RequireEncryptedSMIMEMessages", "RequireSignedSMIMEAlgorithm",
      "RequireEncryptionSMIMEAlgorithm", "AllowSMIMEEncryptionAlgorithmNegotiation", "AllowSMIMESoftCerts",
      "AllowBrowser", "AllowConsumerEmail", "AllowRemoteDesktop", "AllowInternetSharing",
      "UnapprovedInROMApplicationList", "ApplicationName", "ApprovedApplicationList", "Hash",
      "AccountOnlyRemoteWipe"}},
    {18, "Settings",
     {"Settings", "Status", "Get", "Set", "Oof", "OofState", "StartTime", "EndTime", "OofMessage",
      "AppliesToInternal", "AppliesToExternalKnown", "AppliesToExternalUnknown", "Enabled", "ReplyMessage",
      "BodyType", "DevicePassword", "Password", "DeviceInformation", "Model", "IMEI", "FriendlyName", "OS",
      "OSLanguage", "PhoneNumber", "UserInformation", "EmailAddresses", "SmtpAddress", "UserAgent",
      "EnableOutboundSMS", "MobileOperator"}},
};

// Names carry their page's space because a bare tag is ambiguous: "Status" occurs on all four
// pages, with different tokens.
struct Tables
{
    QHash<QString, QPair<int, int>> byName; // "Space:Tag" -> page, token
    QHash<int, QString> byToken; // page << 8 | token -> "Space:Tag"
};

// Built on first use and only read afterwards, so the references handed out stay valid.
const Tables &tables()
{
    static const Tables built = [] {
        Tables t;
        for (const CodePage &page : Pages) {
            int token = 0x05;
            for (const char *tag : page.tags) {
                const QString name = QLatin1String(page.space) + QLatin1Char(':') + QLatin1String(tag);
                t.byName.insert(name, {page.number, token});
                // The shift binds tighter than the "|": page 7 with token 0x16 gives the key
                // 0x716. nameOf() has to build its key the same way.
                t.byToken.insert(page.number << 8 | token, name);
                ++token;
            }
        }
        return t;
    }();
    return built;
}

// Writes seven bits a byte, highest group first, with the top bit set on every byte but the last:
// 300 becomes 0x82 0x2C. Zero still gives one byte.
void appendMultiByte(QByteArray &out, quint32 value)
{
    QByteArray bytes(1, char(value & 0x7f));
    while (value >>= 7)
        bytes.prepend(char(0x80 | (value & 0x7f)));
    out += bytes;
}

// `page` is the page the output is on at this point, shared by the whole recursion. A child may
// leave it on another page, and the next element then switches back by itself, so callers must not
// save and restore it.
void encodeNode(QByteArray &out, int &page, const WbxmlNode &node)
{
    const auto found = tables().byName.constFind(node.name);
    // The entry is dereferenced right below, so the name has to be in the tables. A "CPn:0xNN"
    // name that decode() made up is not, and such a document cannot be encoded again.
    VEL_ASSERT_X(found != tables().byName.constEnd(), Q_FUNC_INFO, "a tag outside the code pages");
    if (found->first != page) {
        page = found->first;
        out += char(SwitchPage);
        out += char(page);
    }
    const bool content = !node.text.isEmpty() || !node.children.empty();
    out += char(found->second | (content ? HasContent : 0));
    // An element without the content bit is a single byte and has no End; writing one would close
    // its parent instead.
    if (!content)
        return;
    if (!node.text.isEmpty()) {
        const QByteArray text = node.text.toUtf8();
        if (text.contains('\0')) {
            // An inline string ends at its first NUL: opaque data carries it whole.
            out += char(Opaque);
            appendMultiByte(out, quint32(text.size()));
            out += text;
        } else {
            out += char(StrI);
            out += text;
            out += '\0';
        }
    }
    for (const WbxmlNode &child : node.children)
        encodeNode(out, page, child);
    out += char(End);
}

// A cursor over the document. Each read either moves it on or records an error and returns false,
// which callers only pass up. It keeps a reference to the bytes, so they must outlive it.
class Reader
{
public:
    explicit Reader(const QByteArray &data)
        : m_data(data)
    {
    }

    bool atEnd() const { return m_pos >= m_data.size(); }
    bool byte(quint8 *value)
    {
        if (atEnd())
            return fail(QStringLiteral("the document ends early"));
        *value = quint8(m_data.at(m_pos++));
        return true;
    }
    bool multiByte(quint32 *value)
    {
        *value = 0;
        // 32 bits need at most five groups of seven, so a fifth byte that still announces another
        // one is refused and the loop is bounded.
        for (int i = 0; i < 5; ++i) {
            quint8 b;
            if (!byte(&b))
                return false;
            *value = (*value << 7) | (b & 0x7f);
            if (!(b & 0x80))
                return true;
        }
        return fail(QStringLiteral("a number longer than 32 bits"));
    }
    bool string(QString *text)
    {
        const int end = m_data.indexOf('\0', m_pos);
        if (end < 0)
            return fail(QStringLiteral("a string without its end"));
        *text = QString::fromUtf8(m_data.constData() + m_pos, end - m_pos);
        // Steps over the NUL too, so that it is not read as a SwitchPage token.
        m_pos = end + 1;
        return true;
    }
    bool opaque(QString *text)
    {
        quint32 length;
        if (!multiByte(&length))
            return false;
        // Compared as unsigned and before the length becomes an int: a huge length can neither
        // turn negative nor move the position past the end.
        if (length > quint32(m_data.size() - m_pos))
            return fail(QStringLiteral("opaque data longer than the document"));
        *text = QString::fromUtf8(m_data.constData() + m_pos, int(length));
        m_pos += int(length);
        return true;
    }
    // The string table is jumped over unread; the tokens that would refer to it are refused in
    // readContent().
    bool skip(quint32 count)
    {
        if (count > quint32(m_data.size() - m_pos))
            return fail(QStringLiteral("a string table longer than the document"));
        m_pos += int(count);
        return true;
    }
    bool fail(const QString &why)
    {
        // The first error is kept, with the position where it arose. Returning false lets a caller
        // report and leave in one statement.
        if (m_error.isEmpty())
            m_error = QStringLiteral("%1 (at byte %2)").arg(why).arg(m_pos);
        return false;
    }
    int position() const { return m_pos; }
    QString error() const { return m_error; }

    // The current page and the count of elements belong to the document, not to one element, so
    // they live here and survive the return from a nested readContent().
    int page = 0;
    int elements = 0;

private:
    const QByteArray &m_data;
    int m_pos = 0;
    QString m_error;
};

// An unknown token gets a name made of its numbers, on a known page as well: token 0x0a of page 2
// is "CP2:0x0a". The element is kept and reading goes on.
QString nameOf(int page, int token)
{
    const QString known = tables().byToken.value(page << 8 | token);
    return known.isEmpty() ? QStringLiteral("CP%1:0x%2").arg(page).arg(token, 2, 16, QLatin1Char('0')) : known;
}

// The content of an element whose start tag was just read, up to its end.
bool readContent(Reader &reader, WbxmlNode &node, int depth)
{
    for (;;) {
        quint8 token;
        if (!reader.byte(&token))
            return false;
        switch (token) {
        case End:
            return true;
        case SwitchPage: {
            quint8 page;
            if (!reader.byte(&page))
                return false;
            // Holds until the next switch, even past the end of the element it occurred in, which
            // mirrors encodeNode().
            reader.page = page;
            continue;
        }
        case StrI: {
            QString text;
            if (!reader.string(&text))
                return false;
            // Appended, as an element's text may come in several pieces. Where the pieces stood
            // among the children is not kept.
            node.text += text;
            continue;
        }
        case Opaque: {
            QString text;
            if (!reader.opaque(&text))
                return false;
            node.text += text;
            continue;
        }
        default:
            break;
        }
        if (token & HasAttributes)
            return reader.fail(QStringLiteral("attributes, which ActiveSync does not use"));
        // Reached only by tokens the switch did not take, such as Entity (0x02) and Literal
        // (0x04), with or without the content bit.
        if ((token & 0x3f) < 0x05)
            return reader.fail(QStringLiteral("the token 0x%1, which ActiveSync does not use").arg(token, 2, 16, QLatin1Char('0')));
        // `depth` is the level of `node`, with the root at 1, so an element at level 32 is read
        // but a child of it is refused. This bounds the recursion on input from a server.
        if (depth >= MaxDepth)
            return reader.fail(QStringLiteral("elements nested deeper than %1").arg(MaxDepth));
        if (++reader.elements > MaxElements)
            return reader.fail(QStringLiteral("more than %1 elements").arg(MaxElements));
        WbxmlNode &child = node.add(nameOf(reader.page, token & 0x3f));
        // Without the content bit no End follows, and the next token is already a sibling or the
        // parent's End.
        if ((token & HasContent) && !readContent(reader, child, depth + 1))
            return false;
    }
}

} // namespace

QByteArray encode(const WbxmlNode &root)
{
    // Version 1.3, unknown public identifier, UTF-8, no string table.
    QByteArray out = QByteArrayLiteral("\x03\x01\x6a\x00");
    // A WBXML document starts on page 0, where Reader starts too. A FolderSync with SyncKey "0"
    // therefore follows the header as 00 07 56 52 03 30 00 01 01: switch to page 7, two tags with
    // content, the string, two Ends.
    int page = 0;
    encodeNode(out, page, root);
    return out;
}

std::optional<WbxmlNode> decode(const QByteArray &data, QString *error)
{
    Reader reader(data);
    // Takes the message from the reader, so each failure has to go through Reader::fail() first.
    // `error` is left untouched on success.
    const auto failed = [&]() -> std::optional<WbxmlNode> {
        if (error)
            *error = reader.error();
        return std::nullopt;
    };
    quint8 version;
    quint32 publicId, charset, tableLength;
    if (!reader.byte(&version) || !reader.multiByte(&publicId))
        return failed();
    if (version < 0x01 || version > 0x03) {
        reader.fail(QStringLiteral("not WBXML (version byte 0x%1)").arg(version, 2, 16, QLatin1Char('0')));
        return failed();
    }
    quint32 unused;
    // A public identifier of 0 is followed by an index into the string table. It is read only to
    // get past it.
    if (publicId == 0 && !reader.multiByte(&unused))
        return failed();
    if (!reader.multiByte(&charset) || !reader.multiByte(&tableLength) || !reader.skip(tableLength))
        return failed();
    // 106 is the registered number of UTF-8, the encoding in which string() and opaque() read
    // text.
    if (charset != 106) {
        reader.fail(QStringLiteral("a character set other than UTF-8 (%1)").arg(charset));
        return failed();
    }
    // The root, after any page switches.
    WbxmlNode document;
    // `document` is only a nameless holder, so that the root is added like any other child. The
    // loop repeats for page switches alone and ends after one root.
    for (;;) {
        quint8 token;
        if (!reader.byte(&token))
            return failed();
        if (token == SwitchPage) {
            quint8 page;
            if (!reader.byte(&page))
                return failed();
            reader.page = page;
            continue;
        }
        if ((token & 0x3f) < 0x05 || (token & HasAttributes)) {
            reader.fail(QStringLiteral("no root element"));
            return failed();
        }
        ++reader.elements;
        WbxmlNode &root = document.add(nameOf(reader.page, token & 0x3f));
        if ((token & HasContent) && !readContent(reader, root, 1))
            return failed();
        break;
    }
    // A document has exactly one root, so bytes left after its end make the whole answer invalid.
    if (!reader.atEnd()) {
        reader.fail(QStringLiteral("more after the root element"));
        return failed();
    }
    // The loop above is left only after a root was added, so there is a first child to move out.
    return std::move(document.children.front());
}

} // namespace ActiveSyncWbxml
