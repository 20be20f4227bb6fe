// SPDX-License-Identifier: LGPL-2.1-or-later
// ActiveSync's binary XML, the versions spoken and what a policy demands:
// the rules alone, no network.
#include <activesyncversions.h>
#include <activesyncwbxml.h>
#include <devicepolicy.h>
#include <easpolicy.h>

#include <QtTest>

namespace {

// Holds the ActiveSync rules to fixed answers: trees of WbxmlNode are encoded and compared byte
// for byte, hand-written bytes are decoded and searched by element name, and tables of rows feed
// the refusals, the choice of version and the policy checks. The tests share no state, so each can
// run alone. Encoding and decoding are first checked separately against known bytes, because a
// round trip by itself would also pass if both sides made the same mistake. The helper here turns
// UTF-8 literals into the string lists that the policy rows hold.
QStringList list(std::initializer_list<const char *> items)
{
    QStringList strings;
    for (const char *item : items)
        strings << QString::fromUtf8(item);
    return strings;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills a
// table first, and the slot of the same name then runs once per row, so the two names must stay in
// step.
class TestActiveSyncWbxml : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void encodesAsTheCodePagesSay();
    void decodesAServersAnswer();
    void roundTrip();
    void refuses_data();
    void refuses();
    void chooseVersion_data();
    void chooseVersion();
    void policyDemands_data();
    void policyDemands();
};

// A FolderSync request, byte by byte from the code page tables: page 7,
// FolderSync (0x16) and SyncKey (0x12) with content, the string "0".
void TestActiveSyncWbxml::encodesAsTheCodePagesSay()
{
    // A tag that has content is written with 0x40 added, so 0x16 becomes 56 and 0x12 becomes 52.
    // The text follows as 03, its bytes and a closing NUL, and each 01 ends one open element.
    WbxmlNode request(QStringLiteral("FolderHierarchy:FolderSync"));
    request.add(QStringLiteral("FolderHierarchy:SyncKey"), QStringLiteral("0"));
    QCOMPARE(ActiveSyncWbxml::encode(request).toHex(' '), QByteArray("03 01 6a 00 00 07 56 52 03 30 00 01 01"));

    // A Provision request at 14.1: DeviceInformation from Settings (page
    // 18) inside Provision (page 14), then back to page 14.
    WbxmlNode provision(QStringLiteral("Provision:Provision"));
    // add() returns the new child, so a chain goes one level deeper with each call, while a new
    // statement on provision starts again below the root.
    provision.add(QStringLiteral("Settings:DeviceInformation"))
        .add(QStringLiteral("Settings:Set"))
        .add(QStringLiteral("Settings:Model"), QStringLiteral("M"));
    provision.add(QStringLiteral("Provision:Policies"))
        .add(QStringLiteral("Provision:Policy"))
        .add(QStringLiteral("Provision:PolicyType"), QStringLiteral("T"));
    // Ending an element does not bring back the earlier code page. After the three 01 that close
    // Model, Set and DeviceInformation, the encoder has to write 00 0e before Policies, or 46
    // would be looked up in page 18.
    QCOMPARE(ActiveSyncWbxml::encode(provision).toHex(' '),
             QByteArray("03 01 6a 00 00 0e 45 00 12 56 48 57 03 4d 00 01 01 01 00 0e 46 47 48 03 54 00 01 01 01 01"));
}

// A server's FolderSync answer written out by hand: status 1, one folder,
// an opaque sync key, and an empty element.
void TestActiveSyncWbxml::decodesAServersAnswer()
{
    // The adjacent literals join into one hex string. Opaque data carries its length (02) instead
    // of an end mark, and Folders is a bare 05 without the 0x40 bit, so no 01 follows for it.
    const QByteArray answer = QByteArray::fromHex("03016a00" // header
                                                  "0007" "56" // FolderSync
                                                  "4c" "033100" "01" // Status 1
                                                  "52" "c3" "02" "7b7d" "01" // SyncKey, opaque "{}"
                                                  "4e" "57" "033100" "01" // Changes, Count 1
                                                  "4f" // Add
                                                  "48" "033500" "01" // ServerId 5
                                                  "49" "033000" "01" // ParentId 0
                                                  "47" "03496e626f7800" "01" // DisplayName Inbox
                                                  "4a" "033200" "01" // Type 2
                                                  "01" // Add
                                                  "01" // Changes
                                                  "05" // Folders, empty
                                                  "01"); // FolderSync
    QString why;
    const std::optional<WbxmlNode> document = ActiveSyncWbxml::decode(answer, &why);
    // This stops the test with the decoder's own reason before the empty optional is dereferenced
    // below.
    QVERIFY2(document, qPrintable(why));
    QCOMPARE(document->name, QStringLiteral("FolderHierarchy:FolderSync"));
    QCOMPARE(document->childText(QStringLiteral("FolderHierarchy:Status")), QStringLiteral("1"));
    QCOMPARE(document->childText(QStringLiteral("FolderHierarchy:SyncKey")), QStringLiteral("{}"));
    // Add sits under Changes, two levels below the root, so it takes find(), which looks deeper
    // than the direct children that childText() reads.
    const WbxmlNode *add = document->find(QStringLiteral("FolderHierarchy:Add"));
    QVERIFY(add);
    QCOMPARE(add->childText(QStringLiteral("FolderHierarchy:DisplayName")), QStringLiteral("Inbox"));
    QCOMPARE(add->childText(QStringLiteral("FolderHierarchy:Type")), QStringLiteral("2"));
    // An element without content must still be there as a node, since its presence alone can carry
    // meaning.
    QVERIFY(document->child(QStringLiteral("FolderHierarchy:Folders")));

    // Horde's FolderSync to a device it is to wipe: the status in AirSync's
    // code page (0, Status 0x0e).
    const std::optional<WbxmlNode> horde =
        ActiveSyncWbxml::decode(QByteArray::fromHex("03016a00" "0007" "56" "0000" "4e" "0331343000" "01" "01"), &why);
    // The byte 4e was Changes in the answer above, on page 7. After the switch to page 0 it has to
    // read as AirSync's Status, so the name depends on the page in force and not on the parent's
    // page.
    QVERIFY2(horde, qPrintable(why));
    QCOMPARE(horde->childText(QStringLiteral("AirSync:Status")), QStringLiteral("140"));
}

void TestActiveSyncWbxml::roundTrip()
{
    WbxmlNode root(QStringLiteral("Provision:Provision"));
    root.add(QStringLiteral("Provision:Status"), QStringLiteral("1"));
    // The reference points into the tree itself. While it is in use, children are added only to
    // the node it refers to, not to the nodes above it.
    WbxmlNode &doc = root.add(QStringLiteral("Provision:Policies"))
                         .add(QStringLiteral("Provision:Policy"))
                         .add(QStringLiteral("Provision:Data"))
                         .add(QStringLiteral("Provision:EASProvisionDoc"));
    doc.add(QStringLiteral("Provision:DevicePasswordEnabled"), QStringLiteral("1"));
    doc.add(QStringLiteral("Provision:AccountOnlyRemoteWipe"));
    // This child lies on another code page than its siblings and has text of several bytes per
    // character, so the page switch and the UTF-8 conversion are both covered in the middle of a
    // list.
    doc.add(QStringLiteral("Settings:FriendlyName"), QStringLiteral("Ünïcødé ✓ 名前"));
    const std::optional<WbxmlNode> back = ActiveSyncWbxml::decode(ActiveSyncWbxml::encode(root));
    QVERIFY(back);
    const WbxmlNode *easDoc = back->find(QStringLiteral("Provision:EASProvisionDoc"));
    QVERIFY(easDoc);
    QCOMPARE(int(easDoc->children.size()), 3);
    // The empty element must keep its place between its siblings: the decoder may neither drop it
    // nor take the next element for its child.
    QCOMPARE(easDoc->children.at(1).name, QStringLiteral("Provision:AccountOnlyRemoteWipe"));
    QCOMPARE(easDoc->children.at(2).text, QStringLiteral("Ünïcødé ✓ 名前"));

    // A NUL would end an inline string: such text goes as opaque data.
    WbxmlNode withNul(QStringLiteral("FolderHierarchy:DisplayName"), QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
    const QByteArray encoded = ActiveSyncWbxml::encode(withNul);
    // The length 03 after c3 counts the NUL as data: 61 00 62. As an inline string the text would
    // have ended after the "a".
    QCOMPARE(encoded.toHex(' '), QByteArray("03 01 6a 00 00 07 47 c3 03 61 00 62 01"));
    QCOMPARE(ActiveSyncWbxml::decode(encoded)->text, withNul.text);
}

void TestActiveSyncWbxml::refuses_data()
{
    // Each row holds a document and a fragment of the message decode() gives for it, so rewording
    // such a message means changing its row as well.
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("why");

    QTest::newRow("empty") << QByteArray() << "ends early";
    QTest::newRow("HTML") << QByteArray("<html><body>Error</body></html>") << "not WBXML";
    QTest::newRow("header only") << QByteArray::fromHex("03016a00") << "ends early";
    QTest::newRow("latin-1") << QByteArray::fromHex("03010400" "000756" "01") << "UTF-8";
    // The string has its NUL here; what is missing is the 01 for each of the two open elements.
    // The next row leaves out the NUL itself.
    QTest::newRow("cut inside a string") << QByteArray::fromHex("03016a00" "0007564c033100") << "ends early";
    QTest::newRow("string without its end") << QByteArray::fromHex("03016a00" "0007564c0331") << "without its end";
    // The length takes seven bits from each byte: ff 7f is 127 * 128 + 127 = 16383, while a single
    // byte is left in the document.
    QTest::newRow("opaque longer than the document") << QByteArray::fromHex("03016a00" "000756c3ff7f01") << "longer";
    // 0xd6 is 0x56 with the attribute bit 0x80 set. On the root this is reported as a missing
    // root, on a nested tag as in the next row (0xcc) as attributes.
    QTest::newRow("attributes") << QByteArray::fromHex("03016a00" "0007d6" "01") << "no root";
    QTest::newRow("nested attributes") << QByteArray::fromHex("03016a00" "000756cc" "0101") << "attributes";
    QTest::newRow("entity") << QByteArray::fromHex("03016a00" "00075602" "0101") << "does not use";
    // 0x16 without the content bit is a complete root by itself, so the 05 after it would be a
    // second one.
    QTest::newRow("more after the root") << QByteArray::fromHex("03016a00" "00071605") << "more after";
    // Five ff bytes in the number after the version byte already carry 35 bits, and each of them
    // says that more follow.
    QTest::newRow("number over 32 bits") << QByteArray::fromHex("03ffffffffff01") << "32 bits";
    // The header announces a string table of 0x7f = 127 bytes, but one byte remains.
    QTest::newRow("string table past the end") << QByteArray::fromHex("03016a7f00") << "string table";
    QByteArray deep = QByteArray::fromHex("03016a00" "0007");
    // As many ends as starts: the document is well formed, and nothing but its depth, one over the
    // limit, can get it refused.
    deep += QByteArray(ActiveSyncWbxml::MaxDepth + 1, char(0x47)) + QByteArray(ActiveSyncWbxml::MaxDepth + 1, char(0x01));
    QTest::newRow("too deep") << deep << "deeper";
    QByteArray many = QByteArray::fromHex("03016a00" "000756");
    // 0x07 has no content bit, so these are empty siblings that need no end. The depth stays at
    // two and only the count is exceeded.
    many += QByteArray(ActiveSyncWbxml::MaxElements + 1, char(0x07)) + QByteArray(1, char(0x01));
    QTest::newRow("too many elements") << many << "more than";
}

void TestActiveSyncWbxml::refuses()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, why);
    QString error;
    QVERIFY(!ActiveSyncWbxml::decode(data, &error));
    // Checking the reason as well keeps a row from passing because the document was refused for
    // something else.
    QVERIFY2(error.contains(why), qPrintable(error));
}

void TestActiveSyncWbxml::chooseVersion_data()
{
    QTest::addColumn<QByteArray>("offered");
    // An exclusive upper bound: with "16.1" here, 16.1 itself is no longer chosen. Empty means no
    // bound.
    QTest::addColumn<QString>("below");
    QTest::addColumn<QString>("chosen");

    QTest::newRow("Exchange 2019") << QByteArray("2.0,2.1,2.5,12.0,12.1,14.0,14.1,16.0,16.1") << "" << "16.1";
    QTest::newRow("Exchange 2010") << QByteArray("2.0,2.1,2.5,12.0,12.1,14.0,14.1") << "" << "14.1";
    QTest::newRow("Horde") << QByteArray("2.5,12.0,12.1,14.0,14.1,16.0") << "" << "16.0";
    // Blanks after the commas must not hide a version.
    QTest::newRow("SOGo") << QByteArray("2.5, 12.0, 12.1, 14.0, 14.1") << "" << "14.1";
    QTest::newRow("12.1 only") << QByteArray("2.5,12.0,12.1") << "" << "12.1";
    // 12.0 is not enough, while the row above accepts 12.1. An empty result means that no common
    // version was found.
    QTest::newRow("too old") << QByteArray("1.0,2.0,2.1,2.5,12.0") << "" << "";
    QTest::newRow("empty") << QByteArray("") << "" << "";
    // An entry counts only as a whole: "14.10" is not 14.1, and "16.1x" is not 16.1. The extra
    // ".0" of the next row is accepted.
    QTest::newRow("garbage") << QByteArray("16.1x,fourteen,14.10") << "" << "";
    QTest::newRow("written long") << QByteArray("16.1.0") << "" << "16.1";
    QTest::newRow("below 16.1") << QByteArray("14.0,14.1,16.0,16.1") << "16.1" << "16.0";
    QTest::newRow("below 14.1") << QByteArray("12.1,14.0,14.1") << "14.1" << "14.0";
    QTest::newRow("nothing below") << QByteArray("12.1") << "12.1" << "";
}

void TestActiveSyncWbxml::chooseVersion()
{
    QFETCH(QByteArray, offered);
    QFETCH(QString, below);
    QFETCH(QString, chosen);
    QCOMPARE(ActiveSyncVersions::choose(offered, below), chosen);
}

void TestActiveSyncWbxml::policyDemands_data()
{
    // The same setting can demand something or nothing by its value: AllowBluetooth=2 and a lock
    // time of 9999 ask for nothing, 1 and 300 do. With DevicePasswordEnabled=0, the password rules
    // beside it count for nothing either.
    QTest::addColumn<QStringList>("settings"); // name=value
    QTest::addColumn<QStringList>("enforced");
    QTest::addColumn<QStringList>("demands");
    QTest::addColumn<QStringList>("unmet");

    // Horde's default policy: nothing asked of the device.
    QTest::newRow("permissive")
        << list({"DevicePasswordEnabled=0", "AlphanumericDevicePasswordRequired=1", "MinDevicePasswordLength=5",
                        "MaxDevicePasswordFailedAttempts=5", "RequireDeviceEncryption=0", "AllowCamera=1",
                        "AllowBluetooth=2", "MaxAttachmentSize=", "MaxInactivityTimeDeviceLock=9999",
                        "MaxEmailAgeFilter=3"})
        << QStringList() << QStringList() << QStringList();
    // Nine demands less the two enforced leave seven unmet, in the same order. MaxEmailAgeFilter
    // is set but is not a demand on the device.
    QTest::newRow("demanding")
        << list({"DevicePasswordEnabled=1", "AlphanumericDevicePasswordRequired=1", "MinDevicePasswordLength=6",
                        "AllowSimpleDevicePassword=0", "MaxDevicePasswordFailedAttempts=8", "RequireDeviceEncryption=1",
                        "AllowCamera=0", "AllowBluetooth=1", "MaxInactivityTimeDeviceLock=300",
                        "MaxEmailAgeFilter=3"})
        << list({"DevicePasswordEnabled", "MinDevicePasswordLength"})
        << list({"DevicePasswordEnabled", "AlphanumericDevicePasswordRequired", "MinDevicePasswordLength",
                        "AllowSimpleDevicePassword", "MaxDevicePasswordFailedAttempts", "RequireDeviceEncryption",
                        "AllowCamera", "AllowBluetooth", "MaxInactivityTimeDeviceLock"})
        << list({"AlphanumericDevicePasswordRequired", "AllowSimpleDevicePassword",
                        "MaxDevicePasswordFailedAttempts", "RequireDeviceEncryption", "AllowCamera", "AllowBluetooth",
                        "MaxInactivityTimeDeviceLock"});
    QTest::newRow("all enforced")
        << list({"DevicePasswordEnabled=1", "MinDevicePasswordLength=4"})
        << list({"DevicePasswordEnabled", "MinDevicePasswordLength"})
        << list({"DevicePasswordEnabled", "MinDevicePasswordLength"}) << QStringList();
}

void TestActiveSyncWbxml::policyDemands()
{
    QFETCH(QStringList, settings);
    QFETCH(QStringList, enforced);
    QFETCH(QStringList, demands);
    QFETCH(QStringList, unmet);

    WbxmlNode doc(QStringLiteral("Provision:EASProvisionDoc"));
    // The text is split at the first '=' only, so "MaxAttachmentSize=" becomes an element with
    // empty text instead of being left out.
    for (const QString &setting : settings)
        doc.add(QStringLiteral("Provision:") + setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    const EasPolicy policy = EasPolicy::read(doc);
    // Reduces requirements to their names so that they compare with the rows, order included. The
    // local list hides the helper of that name inside the lambda.
    const auto names = [](const QList<EasPolicy::Requirement> &requirements) {
        QStringList list;
        for (const EasPolicy::Requirement &requirement : requirements)
            list << requirement.name;
        return list;
    };
    QCOMPARE(names(policy.demands()), demands);
    QCOMPARE(names(policy.unmet(DevicePolicy(enforced))), unmet);
}

// This main creates no application object, so a test added here that needs an event loop would
// need another macro. The moc file is included last because the class is declared in this source
// file.
QTEST_APPLESS_MAIN(TestActiveSyncWbxml)
#include "tst_activesyncwbxml.moc"
