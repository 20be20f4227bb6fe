// SPDX-License-Identifier: LGPL-2.1-or-later
// The Autodiscover protocol's rules on their own: no network, no run.
#include <autodiscoverprotocol.h>

#include <serveranswers.h>

#include <QNetworkReply>
#include <QUrlQuery>
#include <QXmlStreamReader>
#include <QtTest>

using namespace AutodiscoverProtocol;
using Kind = Answer::Kind;

namespace {

// An answer naming `url`, whose deepest element sits at `depth` (the
// answer's own elements reach 6).
QByteArray nested(int depth, const QString &url = QStringLiteral("https://mail.example.test/eas"))
{
    // The padding elements are opened and closed again before Action, so the server part stays at
    // its own depth of 6. For depth 64 there are 62 of them below Autodiscover and Response, the
    // innermost at 64; for depth 6 there are four, which just reach 6.
    const int padding = qMax(0, depth - 2); // below Autodiscover and Response
    QByteArray pad;
    for (int i = 0; i < padding; ++i)
        pad += "<P>";
    for (int i = 0; i < padding; ++i)
        pad += "</P>";
    return "<Autodiscover><Response>" + pad + "<Action><Settings><Server><Type>MobileSync</Type><Url>"
           + url.toUtf8() + "</Url></Server></Settings></Action></Response></Autodiscover>";
}

// user goes into Response ahead of Action, outside Settings, where an answer names the mailbox's
// owner.
QByteArray wrapped(const QByteArray &settings, const QByteArray &user = QByteArray())
{
    return "<Autodiscover><Response>" + user + "<Action><Settings>" + settings
           + "</Settings></Action></Response></Autodiscover>";
}

} // namespace

// The table-driven slots share their names with the protocol functions they test, and a member
// name hides the one brought in by the using directive. That is why the calls inside those slots
// carry the AutodiscoverProtocol:: prefix. Results are compared as strings or ints, with an empty
// string standing for a refusal in the tables that expect a URL or a domain.
class TestAutodiscoverProtocol : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void requestBodyIsEscaped();
    void candidateRequests();
    void readAnswer_data();
    void readAnswer();
    void v2Url_data();
    void v2Url();
    void readV2Answer_data();
    void readV2Answer();
    void v2Redirect_data();
    void v2Redirect();
    void addressDomain_data();
    void addressDomain();
    void candidatesAndLikelyHosts();
    void srvTarget_data();
    void srvTarget();
    void judgeRedirect_data();
    void judgeRedirect();
    void judgeReply_data();
    void judgeReply();
    void answersLikeActiveSync_data();
    void answersLikeActiveSync();
};

void TestAutodiscoverProtocol::initTestCase()
{
    // Turns off the logging categories whose names start with "vel."; Qt Test's own failure
    // messages are not affected.
    QLoggingCategory::setFilterRules(QStringLiteral("vel.*=false"));
}

void TestAutodiscoverProtocol::requestBodyIsEscaped()
{
    // The address contains &, < and >, which would break the XML or change its structure if they
    // were pasted in unescaped.
    const QByteArray body = requestBody(QStringLiteral("a&b<c>@example.test"));
    // The body has neither an XML declaration nor a line break; both are part of the expected
    // form, so a formatting change in requestBody() fails here.
    QVERIFY(!body.startsWith("<?xml"));
    QVERIFY(!body.contains('\n'));
    QXmlStreamReader xml(body);
    QStringList path;
    QString address;
    QString rootNamespace;
    // Local names without prefixes; the namespace is checked separately, on the root.
    const QStringList addressPath {QStringLiteral("Autodiscover"), QStringLiteral("Request"),
                                   QStringLiteral("EMailAddress")};
    // path works as a stack of the open elements: a start tag pushes its name, an end tag pops it,
    // and text counts only while the stack equals addressPath.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            path << xml.name().toString();
            // Depth 1 is the root, whose namespace identifies the request schema.
            if (path.size() == 1)
                rootNamespace = xml.namespaceUri().toString();
        } else if (xml.isEndElement()) {
            path.removeLast();
        } else if (xml.isCharacters() && path == addressPath) {
            // Appends instead of assigning, because the reader may deliver one text in several
            // pieces.
            address += xml.text();
        }
    }
    // atEnd() also becomes true on a parse error, so without this check a truncated body would
    // just end the loop.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(rootNamespace,
             QStringLiteral("http://schemas.microsoft.com/exchange/autodiscover/mobilesync/requestschema/2006"));
    QCOMPARE(address, QStringLiteral("a&b<c>@example.test"));
}

// The password goes only with the POST over https; plain HTTP only looks.
void TestAutodiscoverProtocol::candidateRequests()
{
    // Index 0 is the https address of the bare domain and index 1 the plain http one;
    // candidatesAndLikelyHosts() pins that order.
    const QList<QUrl> urls = candidates(QStringLiteral("example.test"));
    // Opaque to the protocol; compared without printing it, as a real token would be.
    const QByteArray credentials = "opaque-credentials";
    // The credentials are put behind "Basic " unchanged, so a caller has to pass them already
    // encoded.
    const CandidateRequest https = candidateRequest(urls.at(0), QStringLiteral("john@example.test"), credentials);
    QCOMPARE(https.method, QByteArray("POST"));
    QCOMPARE(https.body, requestBody(QStringLiteral("john@example.test")));
    QVERIFY(https.request.rawHeader("Authorization") == "Basic " + credentials);
    QCOMPARE(https.request.header(QNetworkRequest::ContentTypeHeader).toByteArray(), QByteArray("text/xml"));
    const CandidateRequest http = candidateRequest(urls.at(1), QStringLiteral("john@example.test"), credentials);
    QCOMPARE(http.method, QByteArray("HEAD"));
    // With no body, the plain request does not carry the mail address either.
    QVERIFY(http.body.isEmpty());
    QVERIFY(!http.request.hasRawHeader("Authorization"));
    // No password typed: asked without one (an empty one counts as a failed sign-in).
    const CandidateRequest anonymous = candidateRequest(urls.at(0), QStringLiteral("john@example.test"), QByteArray());
    QCOMPARE(anonymous.method, QByteArray("POST"));
    QVERIFY(!anonymous.request.hasRawHeader("Authorization"));
}

void TestAutodiscoverProtocol::readAnswer_data()
{
    QTest::addColumn<QByteArray>("body");
    // The enum is stored as an int, which needs no metatype declaration for the column.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("server"); // the server found, or the address redirected to
    QTest::addColumn<QString>("email"); // the address the answer names

    const QString eas = QStringLiteral("https://eas.example.test/Microsoft-Server-ActiveSync");
    QTest::newRow("a real server's") << ServerAnswers::autodiscover(eas, QStringLiteral("john@example.test"))
                                     << int(Kind::Server) << eas << QStringLiteral("john@example.test");
    // Below the root a namespace prefix makes no difference to the result.
    QTest::newRow("prefixed below the root")
        << ServerAnswers::autodiscover(eas, QStringLiteral("john@example.test"), QStringLiteral("a"))
        << int(Kind::Server) << eas << QStringLiteral("john@example.test");
    // The root itself must be unprefixed: the content names a usable https server, and the answer
    // is still unusable.
    QTest::newRow("prefixed root") << QByteArray("<x:Autodiscover xmlns:x=\"urn:x\"><Response><Action><Settings><Server>"
                                                 "<Type>MobileSync</Type><Url>https://a.test/</Url></Server></Settings>"
                                                 "</Action></Response></x:Autodiscover>")
                                   << int(Kind::Unusable) << QString() << QString();
    QTest::newRow("ordinary") << nested(6) << int(Kind::Server) << QStringLiteral("https://mail.example.test/eas")
                              << QString();
    // 64 levels are the deepest that is accepted; the next row goes one further and the whole
    // answer is dropped, although the server entry in it sits no deeper than before.
    QTest::newRow("64 deep") << nested(64) << int(Kind::Server) << QStringLiteral("https://mail.example.test/eas")
                             << QString();
    QTest::newRow("65 deep") << nested(65) << int(Kind::Unusable) << QString() << QString();
    QTest::newRow("100000 deep") << nested(100000) << int(Kind::Unusable) << QString() << QString();
    // Replacing every three of the 300000 bytes by "<a>" gives 100000 start tags and no end tag.
    QTest::newRow("100000 deep, unclosed") << QByteArray(100000 * 3, 'x').replace("xxx", "<a>")
                                           << int(Kind::Unusable) << QString() << QString();
    // 60 bytes reach exactly to the end of <Action>: 24 for the two outer tags, 28 for the padding
    // and 8 for Action. What is there is well formed but left open.
    QTest::newRow("malformed") << nested(6).left(60) << int(Kind::Unusable) << QString() << QString();
    QTest::newRow("html") << QByteArray("<html><body>It works</body></html>") << int(Kind::Unusable) << QString()
                          << QString();
    // A bare host name is not completed to an https address.
    QTest::newRow("no scheme") << nested(6, QStringLiteral("mail.example.test")) << int(Kind::Unusable) << QString()
                               << QString();
    // Port 0 cannot be connected to and is refused, while the next row accepts 65535, the highest
    // port there is.
    QTest::newRow("port 0") << nested(6, QStringLiteral("https://mail.example.test:0/x")) << int(Kind::Unusable)
                            << QString() << QString();
    QTest::newRow("port 65535") << nested(6, QStringLiteral("https://mail.example.test:65535/x")) << int(Kind::Server)
                                << QStringLiteral("https://mail.example.test:65535/x") << QString();
    // This parses as a URL, but its host is empty, so the host needs a check of its own.
    QTest::newRow("no host") << nested(6, QStringLiteral("https:///Microsoft-Server-ActiveSync"))
                             << int(Kind::Unusable) << QString() << QString();
    QTest::newRow("not the web") << nested(6, QStringLiteral("ftp://mail.example.test/x")) << int(Kind::Unusable)
                                 << QString() << QString();
    // The redirect names another mail address, not a URL, and is returned in answer.redirect
    // instead of answer.server.
    QTest::newRow("address redirect") << ServerAnswers::autodiscoverRedirect(QStringLiteral("a@other.test"))
                                      << int(Kind::Redirect) << QStringLiteral("a@other.test") << QString();
    // The first entry is skipped for its type, not for its position.
    QTest::newRow("the MobileSync server of two")
        << wrapped("<Server><Type>WebApp</Type><Url>https://owa.example.test/</Url></Server>"
                   "<Server><Type>MobileSync</Type><Url>https://eas.example.test/eas</Url></Server>")
        << int(Kind::Server) << QStringLiteral("https://eas.example.test/eas") << QString();
    // Of two suitable servers, the one that comes first in the document wins.
    QTest::newRow("the first MobileSync server")
        << wrapped("<Server><Type>MobileSync</Type><Url>https://one.example.test/</Url></Server>"
                   "<Server><Type>MobileSync</Type><Url>https://two.example.test/</Url></Server>")
        << int(Kind::Server) << QStringLiteral("https://one.example.test/") << QString();
    // With Url ahead of Type, an entry can be judged only after both have been read. The text
    // arrives as blank, CDATA and blank, and must be joined and trimmed.
    QTest::newRow("Url before Type, text around a CDATA")
        << wrapped("<Server><Url> <![CDATA[https://eas.example.test/]]> </Url><Type>MobileSync</Type></Server>")
        << int(Kind::Server) << QStringLiteral("https://eas.example.test/") << QString();
    // The Server need not be a direct child of Settings; being somewhere below it is enough.
    QTest::newRow("a server wrapped deeper in Settings")
        << wrapped("<Group><Server><Type>MobileSync</Type><Url>https://eas.example.test/</Url></Server></Group>")
        << int(Kind::Server) << QStringLiteral("https://eas.example.test/") << QString();
    // The first Type, WebApp, settles the entry, so the later MobileSync does not rescue it.
    QTest::newRow("only a Server's first Type counts")
        << wrapped("<Server><Type>WebApp</Type><Type>MobileSync</Type><Url>https://eas.example.test/</Url></Server>")
        << int(Kind::Unusable) << QString() << QString();
    // The entry is complete, but there is no Settings element around it.
    QTest::newRow("a Server outside Settings does not count")
        << QByteArray("<Autodiscover><Response><Server><Type>MobileSync</Type><Url>https://eas.example.test/</Url>"
                      "</Server></Response></Autodiscover>")
        << int(Kind::Unusable) << QString() << QString();
    // The address is trimmed like the URLs are, and it comes back along with the server.
    QTest::newRow("the user's address")
        << wrapped("<Server><Type>MobileSync</Type><Url>https://eas.example.test/</Url></Server>",
                   "<User><EMailAddress> jo@example.test </EMailAddress></User>")
        << int(Kind::Server) << QStringLiteral("https://eas.example.test/") << QStringLiteral("jo@example.test");
    // The XML escape &amp; must come out as a plain & in the query.
    QTest::newRow("entities") << wrapped("<Server><Type>MobileSync</Type><Url>https://eas.example.test/a?b=1&amp;c=2</Url></Server>")
                              << int(Kind::Server) << QStringLiteral("https://eas.example.test/a?b=1&c=2") << QString();
}

void TestAutodiscoverProtocol::readAnswer()
{
    QFETCH(QByteArray, body);
    QFETCH(int, kind);
    QFETCH(QString, server);
    QFETCH(QString, email);

    const Answer answer = AutodiscoverProtocol::readAnswer(body);
    QCOMPARE(int(answer.kind), kind);
    // One column serves two results: for a redirect it is the address to go on with, otherwise the
    // server's URL, which is empty for an unusable answer.
    QCOMPARE(answer.kind == Kind::Redirect ? answer.redirect : answer.server.toString(), server);
    QCOMPARE(answer.email, email);
}

void TestAutodiscoverProtocol::v2Url_data()
{
    QTest::addColumn<QString>("email");
    // Percent-encoded form, exactly as it must appear in the request.
    QTest::addColumn<QByteArray>("query"); // as sent

    QTest::newRow("plain") << QStringLiteral("john@example.test")
                           << QByteArray("Email=john%40example.test&Protocol=ActiveSync");
    // Unescaped, the & would start a second Protocol parameter, the # would cut the rest off as a
    // fragment, and the + could be read as a blank by a server that decodes forms.
    QTest::newRow("delimiters") << QStringLiteral("a+b&Protocol=x=y#z@example.test")
                                << QByteArray("Email=a%2Bb%26Protocol%3Dx%3Dy%23z%40example.test&Protocol=ActiveSync");
    // Non-ASCII letters are encoded as UTF-8 first and then byte by byte: the two bytes c3 b6
    // become %C3%B6.
    QTest::newRow("international") << QString::fromUtf8("j\xc3\xb6rg@example.test")
                                   << QByteArray("Email=j%C3%B6rg%40example.test&Protocol=ActiveSync");
}

// The address reaches the query, all of it and nothing more.
void TestAutodiscoverProtocol::v2Url()
{
    QFETCH(QString, email);
    QFETCH(QByteArray, query);
    const QUrl url = AutodiscoverProtocol::v2Url(QStringLiteral("autodiscover.example.test"), email);
    QVERIFY(url.isValid());
    QCOMPARE(url.host(), QStringLiteral("autodiscover.example.test"));
    QCOMPARE(url.path(), QStringLiteral("/autodiscover/autodiscover.json"));
    // Compared fully encoded, since a decoded form would hide a missing escape.
    QCOMPARE(url.query(QUrl::FullyEncoded).toLatin1(), query);
    // The way back: decoding the parameter must give the very address that went in.
    QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("Email"), QUrl::FullyDecoded), email);
    QVERIFY(!url.hasFragment());
}

void TestAutodiscoverProtocol::readV2Answer_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("server"); // empty: none

    QTest::newRow("hosted") << QByteArray("{\"Protocol\":\"ActiveSync\",\"Url\":\"https://outlook.example.test/"
                                          "Microsoft-Server-ActiveSync\"}")
                            << QStringLiteral("https://outlook.example.test/Microsoft-Server-ActiveSync");
    // The protocol name is compared without regard to case.
    QTest::newRow("protocol in another case") << QByteArray("{\"Protocol\":\"activesync\",\"Url\":\"https://a.test/x\"}")
                                              << QStringLiteral("https://a.test/x");
    // An error object has neither a protocol nor a URL, and so yields no server.
    QTest::newRow("an error") << QByteArray("{\"ErrorCode\":\"InvalidUser\",\"ErrorMessage\":\"No mailbox\"}")
                              << QString();
    QTest::newRow("another protocol") << QByteArray("{\"Protocol\":\"AutodiscoverV1\",\"Url\":\"https://a.test/x\"}")
                                      << QString();
    QTest::newRow("no host") << QByteArray("{\"Protocol\":\"ActiveSync\",\"Url\":\"https:///x\"}") << QString();
    QTest::newRow("not the web") << QByteArray("{\"Protocol\":\"ActiveSync\",\"Url\":\"ftp://a.test/x\"}") << QString();
    // A number in place of the URL must not be converted to text.
    QTest::newRow("not a string") << QByteArray("{\"Protocol\":\"ActiveSync\",\"Url\":7}") << QString();
    // The object would be accepted by itself; wrapped in an array it is not looked into.
    QTest::newRow("an array") << QByteArray("[{\"Protocol\":\"ActiveSync\",\"Url\":\"https://a.test/x\"}]")
                              << QString();
    QTest::newRow("html") << QByteArray("<html>It works</html>") << QString();
    // This answer gives a server only when its URL is https.
    QTest::newRow("a plain-http server") << QByteArray("{\"Protocol\":\"ActiveSync\",\"Url\":\"http://a.test/x\"}")
                                         << QString();
}

void TestAutodiscoverProtocol::readV2Answer()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, server);
    // An empty URL turns into an empty string, which QCOMPARE treats as equal to the QString() in
    // the rows.
    QCOMPARE(AutodiscoverProtocol::readV2Answer(body).toString(), server);
}

void TestAutodiscoverProtocol::v2Redirect_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("follows");
    const QString query = QStringLiteral("?Email=john%40example.test&Protocol=ActiveSync");
    // A redirect is followed when it is https, stays in the address's domain and leads to the v2
    // path; the three kinds of refusal below break one of these conditions at a time.
    QTest::newRow("the domain's other v2 endpoint")
        << QStringLiteral("https://example.test/autodiscover/autodiscover.json") + query << true;
    // Shows three freedoms at once: a host below the domain, a path in another case, and a target
    // without the query.
    QTest::newRow("in another case") << QStringLiteral("https://mail.example.test/AutoDiscover/AutoDiscover.json") << true;
    QTest::newRow("plain http") << QStringLiteral("http://example.test/autodiscover/autodiscover.json") + query << false;
    QTest::newRow("another domain") << QStringLiteral("https://evil.test/autodiscover/autodiscover.json") + query
                                    << false;
    // The user's domain stands at the front of this host name, so a test for "contains" or "starts
    // with" would wrongly let it through.
    QTest::newRow("a look-alike domain")
        << QStringLiteral("https://example.test.evil.test/autodiscover/autodiscover.json") << false;
    QTest::newRow("not a v2 endpoint") << QStringLiteral("https://example.test/login") << false;
}

void TestAutodiscoverProtocol::v2Redirect()
{
    QFETCH(QString, target);
    QFETCH(bool, follows);
    // The address supplies the domain, example.test, that the target is measured against.
    QCOMPARE(AutodiscoverProtocol::followsV2Redirect(QUrl(target), QStringLiteral("john@example.test")), follows);
}

void TestAutodiscoverProtocol::addressDomain_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("domain"); // empty: refused

    QTest::newRow("plain") << QStringLiteral("john@example.test") << QStringLiteral("example.test");
    // The domain is lowered in case and loses its trailing dot, so that later comparisons and URLs
    // see a single spelling.
    QTest::newRow("case and trailing dot") << QStringLiteral("john@Example.TEST.") << QStringLiteral("example.test");
    // The literal is split after \xbc because the following c is a hex digit and would be read as
    // part of the escape. The result is the ASCII form of the name, as DNS needs it.
    QTest::newRow("international") << QString::fromUtf8("john@b\xc3\xbc" "cher.test")
                                   << QStringLiteral("xn--bcher-kva.test");
    // Two @ signs make the domain ambiguous, so neither part is chosen.
    QTest::newRow("second @") << QStringLiteral("john@good.test@evil.test") << QString();
    // From here to the fragment row, the text after the @ holds characters that would end or
    // change the host part if it were pasted into a URL.
    QTest::newRow("port and path") << QStringLiteral("john@evil.test:444/x?") << QString();
    QTest::newRow("path") << QStringLiteral("john@evil.test/x") << QString();
    QTest::newRow("query") << QStringLiteral("john@evil.test?x") << QString();
    QTest::newRow("fragment") << QStringLiteral("john@evil.test#x") << QString();
    QTest::newRow("IPv4 literal") << QStringLiteral("john@127.0.0.1") << QString();
    QTest::newRow("IPv6 literal") << QStringLiteral("john@[::1]") << QString();
    QTest::newRow("space") << QStringLiteral("john@exa mple.test") << QString();
    // Two dots in a row leave a label without characters, which no host name may have.
    QTest::newRow("empty label") << QStringLiteral("john@a..test") << QString();
    QTest::newRow("nothing after @") << QStringLiteral("john@") << QString();
    QTest::newRow("no @") << QStringLiteral("john") << QString();
}

void TestAutodiscoverProtocol::addressDomain()
{
    QFETCH(QString, address);
    QFETCH(QString, domain);
    QCOMPARE(AutodiscoverProtocol::addressDomain(address), domain);
}

void TestAutodiscoverProtocol::candidatesAndLikelyHosts()
{
    QStringList urls;
    for (const QUrl &url : candidates(QStringLiteral("example.test")))
        urls << url.toString();
    // The order is part of the contract: the bare domain comes before the autodiscover host, and
    // for both hosts https comes before plain http.
    QCOMPARE(urls, (QStringList {QStringLiteral("https://example.test/autodiscover/autodiscover.xml"),
                                 QStringLiteral("http://example.test/autodiscover/autodiscover.xml"),
                                 QStringLiteral("https://autodiscover.example.test/autodiscover/autodiscover.xml"),
                                 QStringLiteral("http://autodiscover.example.test/autodiscover/autodiscover.xml")}));
    // The optional second argument puts a port into the first, https candidate.
    QCOMPARE(candidates(QStringLiteral("example.test"), 8443).first().port(), 8443);
    // The list is reused and must be emptied, or the four candidates would precede the servers.
    urls.clear();
    for (const QUrl &url : likelyServers(QStringLiteral("example.test")))
        urls << url.toString();
    // These are guesses built from the domain alone, in the order to try them; unlike the
    // candidates they are https throughout and point at the ActiveSync path.
    QCOMPARE(urls, (QStringList {QStringLiteral("https://example.test/Microsoft-Server-ActiveSync"),
                                 QStringLiteral("https://mail.example.test/Microsoft-Server-ActiveSync"),
                                 QStringLiteral("https://eas.example.test/Microsoft-Server-ActiveSync"),
                                 QStringLiteral("https://exchange.example.test/Microsoft-Server-ActiveSync")}));
    // The service and protocol labels, with their underscores, go in front of the domain to form
    // the name of the SRV record.
    QCOMPARE(srvName(QStringLiteral("example.test")), QStringLiteral("_autodiscover._tcp.example.test"));
}

void TestAutodiscoverProtocol::srvTarget_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("url"); // empty: left out

    // The target is lowered in case and loses its trailing dot; port 443 is left out because https
    // implies it, while 8443 in the next row is written out.
    QTest::newRow("443") << QStringLiteral("Mail.Example.TEST.") << 443
                         << QStringLiteral("https://mail.example.test/autodiscover/autodiscover.xml");
    QTest::newRow("another port") << QStringLiteral("mail.example.test") << 8443
                                  << QStringLiteral("https://mail.example.test:8443/autodiscover/autodiscover.xml");
    // A single dot as SRV target is the standard's way of saying that the service is not offered
    // at this domain.
    QTest::newRow("no such service") << QStringLiteral(".") << 443 << QString();
    QTest::newRow("port 0") << QStringLiteral("mail.example.test") << 0 << QString();
    // The target comes from DNS and must be a bare host name: a path or query in it must not reach
    // the URL.
    QTest::newRow("not a host name") << QStringLiteral("mail.example.test/x?") << 443 << QString();
    // SRV targets are names, so a numeric address is left out as well.
    QTest::newRow("an address") << QStringLiteral("127.0.0.1") << 443 << QString();
}

void TestAutodiscoverProtocol::srvTarget()
{
    QFETCH(QString, target);
    QFETCH(int, port);
    QFETCH(QString, url);
    QCOMPARE(AutodiscoverProtocol::srvTarget(target, port).toString(), url);
}

void TestAutodiscoverProtocol::judgeRedirect_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("decision");

    const QString http = QStringLiteral("http://example.test/autodiscover/autodiscover.xml");
    const QString https = QStringLiteral("https://example.test/autodiscover/autodiscover.xml");
    // An https answer comes from a server with a verified certificate, so it may lead to another
    // host over https, whatever the path.
    QTest::newRow("https to anywhere over https") << https << QStringLiteral("https://other.test/x") << int(Redirect::Follow);
    // A plain http answer is not authenticated; it is followed without a question because the
    // target is https, in the user's domain and an Autodiscover path, whose case does not matter.
    QTest::newRow("http to an endpoint in the domain")
        << http << QStringLiteral("https://autodiscover.example.test/Autodiscover/Autodiscover.xml") << int(Redirect::Follow);
    // The path fits but the host is outside the domain, so the decision is passed on instead of
    // being made here.
    QTest::newRow("http to an endpoint elsewhere")
        << http << QStringLiteral("https://hosted.provider.test/autodiscover/autodiscover.xml") << int(Redirect::Ask);
    // evilexample.test ends in "example.test" without being below it: the comparison must include
    // the dot between the labels.
    QTest::newRow("http to a look-alike domain")
        << http << QStringLiteral("https://evilexample.test/autodiscover/autodiscover.xml") << int(Redirect::Ask);
    // The host is right, yet a path other than the Autodiscover one is refused outright, without
    // asking.
    QTest::newRow("http to another path") << http << QStringLiteral("https://example.test/login") << int(Redirect::Refuse);
    // Staying on plain http inside the domain is followed.
    QTest::newRow("http to http") << http << QStringLiteral("http://www.example.test/autodiscover/autodiscover.xml")
                                  << int(Redirect::Follow);
    QTest::newRow("not the web") << https << QStringLiteral("ftp://example.test/autodiscover/autodiscover.xml")
                                 << int(Redirect::Refuse);
    // The blank in the host makes the QUrl invalid, and that must end in a refusal even from
    // https.
    QTest::newRow("invalid") << https << QStringLiteral("https://exa mple.test/") << int(Redirect::Refuse);
}

void TestAutodiscoverProtocol::judgeRedirect()
{
    QFETCH(QString, from);
    QFETCH(QString, target);
    QFETCH(int, decision);
    // The mail address supplies the domain that decides between Follow and Ask.
    QCOMPARE(int(AutodiscoverProtocol::judgeRedirect(QUrl(from), QUrl(target), QStringLiteral("john@example.test"))),
             decision);
}

void TestAutodiscoverProtocol::judgeReply_data()
{
    QTest::addColumn<int>("error");
    // 0 stands for no HTTP answer; in those rows the network error alone decides.
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("https");
    QTest::addColumn<bool>("redirected");
    QTest::addColumn<QByteArray>("challenge");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("finding");

    const QString host = QStringLiteral("example.test");
    // The rows with status 0 separate the ways a connection can fail: name not found, refused, TLS
    // handshake, closed by the other side.
    QTest::newRow("unknown host") << int(QNetworkReply::HostNotFoundError) << 0 << true << false << QByteArray() << host
                                  << int(Finding::HostUnknown);
    QTest::newRow("refused") << int(QNetworkReply::ConnectionRefusedError) << 0 << true << false << QByteArray() << host
                             << int(Finding::Unreachable);
    QTest::newRow("TLS") << int(QNetworkReply::SslHandshakeFailedError) << 0 << true << false << QByteArray() << host
                         << int(Finding::CertificateRefused);
    QTest::newRow("reset") << int(QNetworkReply::RemoteHostClosedError) << 0 << true << false << QByteArray() << host
                           << int(Finding::NoConnection);
    // A 200 over plain http proves nothing about Autodiscover; the last row has the same status
    // over https and counts as published.
    QTest::newRow("http 200") << 0 << 200 << false << false << QByteArray() << host << int(Finding::NothingThere);
    QTest::newRow("Basic refused") << int(QNetworkReply::AuthenticationRequiredError) << 401 << true << false
                                   << QByteArray("Basic realm=\"x\"") << host << int(Finding::CredentialsRefused);
    // The status and error are those of the row above. The challenge makes the difference: without
    // Basic on offer the password was not rejected, this way of signing in is just not available.
    QTest::newRow("Bearer only") << int(QNetworkReply::AuthenticationRequiredError) << 401 << true << false
                                 << QByteArray("Bearer authorization_uri=\"https://login.test\"") << host
                                 << int(Finding::UnsupportedSignIn);
    // The redirected flag is set here although the reply came over https.
    QTest::newRow("a website's redirect") << 0 << 301 << true << true << QByteArray() << host << int(Finding::NothingThere);
    QTest::newRow("404") << int(QNetworkReply::ContentNotFoundError) << 404 << true << false << QByteArray() << host
                         << int(Finding::NothingThere);
    // A 500 shows that something handles the path, in contrast to the 404 above.
    QTest::newRow("500") << int(QNetworkReply::InternalServerError) << 500 << true << false << QByteArray() << host
                         << int(Finding::Published);
    QTest::newRow("200 without a server") << 0 << 200 << true << false << QByteArray() << host << int(Finding::Published);
}

void TestAutodiscoverProtocol::judgeReply()
{
    QFETCH(int, error);
    QFETCH(int, status);
    QFETCH(bool, https);
    QFETCH(bool, redirected);
    QFETCH(QByteArray, challenge);
    QFETCH(QString, host);
    QFETCH(int, finding);

    Reply reply;
    reply.networkError = error;
    reply.httpStatus = status;
    reply.https = https;
    reply.redirected = redirected;
    reply.wwwAuthenticate = challenge;
    reply.host = host;
    // Judged first with tooLarge left at its default, then once more with it set, so each row also
    // checks that an oversized reply overrides its error, status and challenge.
    QCOMPARE(int(AutodiscoverProtocol::judgeReply(reply)), finding);
    reply.tooLarge = true; // whatever else it said: something is there
    QCOMPARE(int(AutodiscoverProtocol::judgeReply(reply)), int(Finding::Published));
}

void TestAutodiscoverProtocol::answersLikeActiveSync_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("versions");
    QTest::addColumn<QByteArray>("challenge");
    QTest::addColumn<bool>("activeSync");

    // A 200 needs a version list to count; the last row shows that a blank one is treated as none.
    QTest::newRow("versions") << 200 << QByteArray("14.1") << QByteArray() << true;
    QTest::newRow("Basic challenge") << 401 << QByteArray() << QByteArray("Basic realm=\"x\"") << true;
    // A server that takes only tokens is still recognised as ActiveSync, even though judgeReply()
    // reports such a challenge as an unsupported sign-in.
    QTest::newRow("Bearer only (token-only server)")
        << 401 << QByteArray()
        << QByteArray(R"(Bearer client_id="00000002-0000-0ff1-ce00-000000000000", authorization_uri="https://login.test/common/oauth2/authorize")")
        << true;
    // A 401 by itself is not enough: the scheme has to be Basic or Bearer among the ones shown
    // here.
    QTest::newRow("other challenge") << 401 << QByteArray() << QByteArray("Negotiate") << false;
    QTest::newRow("a web page") << 200 << QByteArray(" ") << QByteArray() << false;
}

void TestAutodiscoverProtocol::answersLikeActiveSync()
{
    QFETCH(int, status);
    QFETCH(QByteArray, versions);
    QFETCH(QByteArray, challenge);
    QFETCH(bool, activeSync);
    QCOMPARE(AutodiscoverProtocol::answersLikeActiveSync(status, versions, challenge), activeSync);
}

// Creates a QCoreApplication without a GUI, so the test runs where there is no display.
QTEST_GUILESS_MAIN(TestAutodiscoverProtocol)
#include "tst_autodiscoverprotocol.moc"
