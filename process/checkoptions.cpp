// SPDX-License-Identifier: LGPL-2.1-or-later
#include "checkoptions.h"

#include "velcheckcommand.h"

#include <autodiscoverprotocol.h>
#include <oauthprotocol.h>
#include <providertemplate.h>
#include <storedvalues.h>
#include <veloauthclient.h>

#include <QCommandLineParser>
#include <QHostAddress>
#include <QRegularExpression>
#include <QTextStream>
#include <QUrl>

#include <cstdio>
#include <iostream>
#include <string>

#include <termios.h>
#include <unistd.h>

namespace VelCheckCommand {

QTextStream &out()
{
    // One static stream, so every caller writes through the same buffer and the output keeps its
    // order.
    static QTextStream stream(stdout);
    return stream;
}

void usageError(const QString &message)
{
    // Goes to standard error, leaving standard output to the check's results. It does not exit;
    // the caller returns the Usage status.
    std::fprintf(stderr, "%s: %s\nTry '%s --check --help'.\n", Program, message.toLocal8Bit().constData(), Program);
}

namespace {

QString readPassword(const QString &email, bool *ok)
{
    // Reads one line, from a terminal or a pipe. `ok` is false when input ended before anything
    // was read; an empty line is a successful read of an empty password, which parseOptions()
    // judges.
    std::string line;
    if (isatty(STDIN_FILENO)) {
        std::fprintf(stderr, "Password for %s: ", email.toLocal8Bit().constData());
        // The prompt goes to standard error, so it does not mix with results redirected from
        // standard output.
        std::fflush(stderr);
        termios saved {};
        tcgetattr(STDIN_FILENO, &saved);
        // Only the echo bit is changed in a copy, and the saved settings are put back whether or
        // not the read succeeded.
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
        *ok = bool(std::getline(std::cin, line));
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        // The user's Enter was not echoed either, so the line is ended here.
        std::fprintf(stderr, "\n");
    } else {
        *ok = bool(std::getline(std::cin, line));
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    // A line piped with CRLF endings arrives as "secret\r", as getline() takes off just the "\n";
    // the "\r" is gone by now. The bytes are taken as UTF-8.
    return QString::fromStdString(line);
}


void printHelp(QCommandLineParser &parser)
{
    // Qt's usage line would show the options alone; the replacement shows that --check and an
    // address are required. Exit statuses and protocol versions are spelled out by hand below and
    // have to be kept in step with the code that uses them.
    out() << parser.helpText().replace(QLatin1String("[options]"), QStringLiteral("--check EMAIL [options]"))
          << "\nThe server is found by Autodiscover (the four candidate URLs and the domain's "
             "_autodiscover._tcp SRV records), or, when the domain publishes nothing, by asking its likely "
             "hosts (DOMAIN, mail., eas., exchange.) without the password.\n"
             "\nExit status: 0 server and credentials confirmed, 1 credentials refused, 2 server not found "
             "or not an ActiveSync server, 3 network or certificate failure, 4 the server demands a sign-in "
             "other than user name and password (as Microsoft 365 does) and no OAuth client id was given, 5 "
             "the server confirmed the credentials and then refused the account at its first commands "
             "(Provision, FolderSync: a blocked device, a policy that cannot be met, a moved mailbox...), 6 a "
             "security policy asks something of the device and --accept-policy was not given, 64 usage error.\n"
             "\nAfter the OPTIONS request the check proves the account as its sync engine will use it: "
             "FolderSync at the highest protocol version both sides speak (16.1, 16.0, 14.1, 14.0, 12.1), "
             "provisioning first when the server demands it, with a device id that is the same for every check "
             "of one address from this machine.\n"
             "\nWhere the server wants an OAuth 2.0 token (a Bearer challenge), the check signs in with the "
             "device code: it prints an address and a code on standard error, to be entered in any browser, "
             "and waits for the approval. The client is the one given with --client-id (an organisation's own "
             "registration), at --authority or, when none is given, at the authority the server names if it "
             "is in the address's domain.\n";
    out().flush();
}

} // namespace

namespace {

// The command line's options: a value goes into its text field, a flag sets
// its bool; --server is read by parseServer().
struct Option
{
    const char *name;
    const char *valueName; // none: a flag
    const char *description;
    // Pointers to members of CheckOptions, applied to the caller's object with ->*. An option with
    // neither is not copied by parseOptions(): --server and --no-tls are worked out together in
    // readTogether().
    QString CheckOptions::*text = nullptr;
    bool CheckOptions::*flag = nullptr;
};

// parseOptions() walks this table twice, first to declare the options and then to copy their
// values, so a plain new option needs one row here and its field in CheckOptions. A flag with a
// field names nullptr for the text member that comes before it.
const Option Options[] = {
    {"check", "EMAIL", "The address to check.", &CheckOptions::email},
    {"user", "NAME", "User name (default: the address).", &CheckOptions::user},
    {"domain", "DOMAIN", "Login domain.", &CheckOptions::domain},
    {"server", "HOST[:PORT]", "Skip Autodiscover: this server."},
    {"no-tls", nullptr, "With --server: plain HTTP."},
    {"certificate", "ID", "Client certificate to present (its identifier).", &CheckOptions::certificate},
    {"accept-fingerprint", "SHA256", "Trust the server certificate with this SHA-256 fingerprint.",
     &CheckOptions::acceptFingerprint},
    {"allow-plain", nullptr,
     "Send the password over plain HTTP where the server found asks for it (readable on the network).", nullptr,
     &CheckOptions::allowPlain},
    {"accept-policy", nullptr,
     "Accept the server's security policy, when it asks anything of the device (acknowledged as partly met).",
     nullptr, &CheckOptions::acceptPolicy},
    {"client-id", "ID", "OAuth 2.0 client to sign in with where the server wants a token.", &CheckOptions::clientId},
    {"tenant", "T", "The organisation's tenant, in place of the authority's 'common' or 'organizations'.",
     &CheckOptions::tenant},
    {"scope", "S", "OAuth scopes, space-separated.", &CheckOptions::scope},
    {"authority", "URL", "OAuth authority (https) to sign in at.", &CheckOptions::authority},
    {"json", nullptr, "Print one JSON document.", nullptr, &CheckOptions::json},
};

QString given(const QCommandLineParser &parser, const char *name)
{
    // Empty when the option is absent, as none declares a default; the last value when it is
    // repeated. The name has to be one declared in the parser.
    return parser.value(QLatin1String(name));
}

bool isSet(const QCommandLineParser &parser, const char *name)
{
    return parser.isSet(QLatin1String(name));
}

// What the options say together; false with the usage message in `error`.
bool readTogether(const QCommandLineParser &parser, CheckOptions *options, QString *error)
{
    // A missing address is reported ahead of a stray argument, so "foo" alone gets the message
    // about --check.
    if (options->email.isEmpty() || !parser.positionalArguments().isEmpty()) {
        *error = options->email.isEmpty()
            ? QStringLiteral("--check needs an e-mail address")
            : QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first());
        return false;
    }
    const bool server = isSet(parser, "server");
    if (isSet(parser, "no-tls") && !server) {
        *error = QStringLiteral("--no-tls goes with --server");
        return false;
    }
    // Settled before --server is read, because it picks the default port: "--server host" means
    // port 443, and with --no-tls port 80. A port in the value wins over both.
    options->tls = !isSet(parser, "no-tls");
    if (server && !parseServer(given(parser, "server"), options->tls ? 443 : 80, &options->host, &options->port, error))
        return false;
    if (isSet(parser, "accept-fingerprint")) {
        // Colons are removed from a copy for the test alone; options->acceptFingerprint stays as
        // it was typed, with its colons and letter case.
        const QString fingerprint = QString(options->acceptFingerprint).remove(QLatin1Char(':'));
        static const QRegularExpression sha256(QStringLiteral("^[0-9A-Fa-f]{64}$"));
        if (!sha256.match(fingerprint).hasMatch()) {
            *error = QStringLiteral("'%1' is not a SHA-256 fingerprint (64 hexadecimal digits, colons allowed)")
                         .arg(options->acceptFingerprint);
            return false;
        }
    }
    // Tests whether the option was given, not whether it is empty, so an explicit empty --user is
    // kept.
    if (!isSet(parser, "user"))
        options->user = options->email;
    if (isSet(parser, "authority")) {
        const QUrl url(options->authority, QUrl::StrictMode);
        if (url.scheme() != QLatin1String("https") || url.host().isEmpty() || !url.userInfo().isEmpty()) {
            *error = QStringLiteral("'%1' is not an https address").arg(options->authority);
            return false;
        }
    }
    // Runs before the provider file is read, so a client configured there does not satisfy this:
    // the three options refine a client named on the command line.
    if ((isSet(parser, "tenant") || isSet(parser, "scope") || isSet(parser, "authority")) && options->clientId.isEmpty()) {
        *error = QStringLiteral("--tenant, --scope and --authority go with --client-id");
        return false;
    }
    // Naming a plain-HTTP server is consent enough.
    options->allowPlain = options->allowPlain || (server && !options->tls);
    return true;
}

// As the pages have it: the client integrators configure in the provider
// file, unless the command line names one. False with the usage message in
// `error`.
bool readConfiguredClient(CheckOptions *options, QString *error)
{
    const VelUtils::Settings providerTemplate = ProviderTemplate::read(ProviderTemplate::path(VelUtils::ProviderName));
    const VelOAuthClient configured = VelOAuthClient::read(VelUtils::StoredValues(&providerTemplate, nullptr));
    // Copied whichever client is used, even when there is none.
    options->hostedServer = configured.hostedServer;
    // Client id and tenant are taken together or not at all: a client named on the command line
    // does not pick up the tenant configured for another one.
    if (options->clientId.isEmpty() && configured.isConfigured()) {
        options->clientId = configured.clientId;
        options->tenant = configured.tenant;
    }
    // Without a client there is no token sign-in to prepare, which is no error; the check then
    // relies on the password.
    if (options->clientId.isEmpty())
        return true;
    // A command line that names only a client id keeps the provider file's
    // scopes and authority.
    if (options->scope.isEmpty())
        options->scope = configured.scope;
    // Kept apart from options->authority, so a configured authority can be told from one given on
    // the command line.
    if (OAuthProtocol::isUsableAuthority(configured.authority))
        options->configuredAuthority = configured.authority.toString();
    // simplified() makes a scope of nothing but spaces count as empty. Such a --scope is not
    // replaced by the configured one above, since isEmpty() is false for it, and ends here.
    if (options->scope.simplified().isEmpty()) {
        // An empty scope is refused by the hosted service, and means nothing
        // anywhere.
        *error = QStringLiteral("no OAuth scopes: give them with --scope");
        return false;
    }
    return true;
}

} // namespace

// Reads the command line (and the password); -1 to go on, else the exit status.
int parseOptions(const QStringList &arguments, CheckOptions *options, QString *password)
{
    // Works in a fixed order: declare the options, parse, answer a request for help, copy the
    // values, check them together, add the configured client, and ask for the password last, so
    // that a bad command line fails before the user has typed one.
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Finds the ActiveSync server of EMAIL with Autodiscover (or takes --server) and checks it and the "
        "credentials with the OPTIONS request, as account set-up does. The password is read from standard "
        "input (one line), or asked for on a terminal."));
    for (const Option &option : Options) {
        const QString name = QLatin1String(option.name);
        const QString description = QLatin1String(option.description);
        // A value name is what makes Qt expect a value after the option; without one it is a flag.
        parser.addOption(option.valueName ? QCommandLineOption(name, description, QLatin1String(option.valueName))
                                          : QCommandLineOption(name, description));
    }
    parser.addOption(QCommandLineOption(QStringList {QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Show this help.")));

    // Searched for in the raw arguments because the parser can miss it: in "--check --help" it
    // takes "--help" as the address.
    const bool helpAsked = arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"));
    // parse() reports errors instead of printing them and exiting as process() does, which leaves
    // the message and the status to this function. When help was asked for, a parse error is
    // passed over.
    if (!parser.parse(arguments) && !helpAsked) {
        usageError(parser.errorText());
        return Usage;
    }
    if (helpAsked) {
        printHelp(parser);
        // Asking for help counts as success.
        return Confirmed;
    }
    // Has to come before readTogether(), which reads these fields. An absent option overwrites its
    // field too, with an empty string or false.
    for (const Option &option : Options) {
        if (option.text)
            options->*option.text = given(parser, option.name);
        if (option.flag)
            options->*option.flag = isSet(parser, option.name);
    }
    QString error;
    // The order matters: readConfiguredClient() may fill in clientId, and then readTogether()
    // would let --scope pass without --client-id. The first failure stops the chain, so `error`
    // holds one message.
    if (!readTogether(parser, options, &error) || !readConfiguredClient(options, &error)) {
        usageError(error);
        return Usage;
    }

    // Signing in with a token needs no password; one given is used only
    // where the server asks for a password.
    if (!options->clientId.isEmpty() && !isatty(STDIN_FILENO) && std::cin.peek() == EOF)
        return -1;
    // With a client and piped input that is already at its end, the function has returned by now
    // and `password` is untouched. On a terminal the question is asked even when there is a
    // client.
    bool read = false;
    *password = readPassword(options->email, &read);
    // With a client an empty password is accepted, so pressing Enter at the prompt is enough to go
    // on to a token sign-in.
    if ((!read || password->isEmpty()) && options->clientId.isEmpty()) {
        usageError(QStringLiteral("no password on standard input"));
        return Usage;
    }
    return -1;
}


namespace {

// `value` fit to print: what a URL holds between "//" (or the start) and its
// last "@", a user name and a password, never is.
QString withoutUserInfo(const QString &value)
{
    // The last "@" is the one before the host, since a typed password may hold others:
    // "u:p@ss@host" becomes "***@host", where stopping at the first would leave "ss" in view.
    const int at = value.lastIndexOf(QLatin1Char('@'));
    if (at < 0)
        return value;
    const int slashes = value.indexOf(QLatin1String("//"));
    const int start = slashes >= 0 && slashes < at ? slashes + 2 : 0;
    return value.left(start) + QStringLiteral("***") + value.mid(at);
}

} // namespace

// Narrows the value down step by step, giving a specific message for the two likely mistakes and a
// general one for the rest. `host` and `port` are written only on success; `error` is cleared then
// and holds a message otherwise.
bool parseServer(const QString &rawValue, int defaultPort, QString *host, int *port, QString *error)
{
    // Everything below may print the value: never with a secret in it.
    const QString value = withoutUserInfo(rawValue);
    // Any difference means that something before an "@" was masked, so the value is refused, and
    // the message quotes the masked form.
    if (value != rawValue) {
        *error = QStringLiteral("'%1': a server address holds no user name or password (give the user with --user, "
                                "the password on standard input)")
                     .arg(value);
        return false;
    }
    // Without brackets the last group of an IPv6 address cannot be told from a port: "::1:8080"
    // could be read either way.
    if (!value.startsWith(QLatin1Char('[')) && value.count(QLatin1Char(':')) > 1) {
        *error = QStringLiteral("'%1': put an IPv6 address in brackets, as [::1] or [::1]:8080").arg(value);
        return false;
    }
    *error = QStringLiteral("'%1' is not HOST, HOST:PORT, [IPv6] or [IPv6]:PORT").arg(value);
    // Read as the authority of a URL, strictly, as the connection settings
    // read a typed server; nothing but a host and a port may be in it.
    static const QRegularExpression authorityChars(QStringLiteral("^[A-Za-z0-9.:\\[\\]-]+$"));
    // The allowed characters leave out "/", "?", "#", "%" and "@", so a path, a query or a zone id
    // fails here. QUrl accepts "host:" as a host without a port, hence the separate test for a
    // final colon. The general message is already set, so returning false is enough.
    if (!authorityChars.match(value).hasMatch() || value.endsWith(QLatin1Char(':')))
        return false;
    // The leading "//" makes QUrl read the value as host and port; "host:8080" by itself would
    // parse as the scheme "host" with the path "8080".
    const QUrl url(QStringLiteral("//") + value, QUrl::StrictMode);
    // A missing port is -1 and passes, to be replaced by the default below; 0 is refused here, and
    // a number above 65535 makes the URL invalid.
    if (!url.isValid() || url.host().isEmpty() || !url.path().isEmpty() || url.port() == 0)
        return false;
    // Gives the host in its ASCII form, so an "xn--" name is not turned into Unicode, and an IPv6
    // address without its brackets: "[::1]:8080" gives "::1".
    const QString name = url.host(QUrl::EncodeUnicode);
    // Stays null for a DNS name, so its protocol is then neither IPv4 nor IPv6.
    const QHostAddress address(name);
    const bool bracketed = value.startsWith(QLatin1Char('['));
    // Brackets require an IPv6 address. Without them the name has to be an IPv4 address or pass as
    // the domain of an e-mail address; the "x@" merely supplies the local part that
    // addressDomain() is given.
    if (bracketed ? address.protocol() != QAbstractSocket::IPv6Protocol
                  : address.protocol() != QAbstractSocket::IPv4Protocol
                && AutodiscoverProtocol::addressDomain(QStringLiteral("x@") + name).isEmpty())
        return false;
    // Drops the general message set in advance, so a caller finds no error text after success.
    error->clear();
    *host = name;
    *port = url.port(defaultPort);
    return true;
}

} // namespace VelCheckCommand
