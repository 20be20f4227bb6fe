// SPDX-License-Identifier: LGPL-2.1-or-later
#include "dnsresponder.h"

#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QtEndian>

namespace {

// Answers DNS queries over UDP from a table of SRV records. Incoming datagrams are checked, noted
// in `queries` and then either answered at once or, for SRV while m_hold is set, parked in m_held
// until release() sends their answers. The check on arrival is what allows answer() to parse the
// same packet again without testing it. All of this runs from the socket's signal, so the thread
// needs a running event loop.
constexpr quint16 TypeA = 1;
constexpr quint16 TypeSrv = 33;
constexpr quint16 TypeAaaa = 28;

// Appends in network byte order: 443 is written as the bytes 0x01 0xBB.
void put16(QByteArray *out, quint16 value)
{
    char bytes[2];
    qToBigEndian(value, bytes);
    out->append(bytes, 2);
}

// Writes a name as length-prefixed labels closed by a zero byte: "a.example" becomes 1, "a", 7,
// "example", 0. Empty parts are skipped, so a trailing dot makes no difference; an empty label
// would end the name early.
void putName(QByteArray *out, const QString &name)
{
    for (const QString &label : name.split(QLatin1Char('.'), Qt::SkipEmptyParts)) {
        const QByteArray ascii = label.toLatin1();
        out->append(char(ascii.size()));
        out->append(ascii);
    }
    out->append('\0');
}

// The question's name (uncompressed, as resolvers send it) and where it ends.
bool readName(const QByteArray &packet, int *offset, QString *name)
{
    QStringList labels;
    while (*offset < packet.size()) {
        // Read as unsigned, since a plain char may be negative for bytes above 127 and would slip
        // past the length test below.
        const int length = quint8(packet.at(*offset));
        ++*offset;
        if (length == 0) {
            *name = labels.join(QLatin1Char('.')).toLower();
            return true;
        }
        // DNS labels have at most 63 bytes; larger values include compression pointers, which are
        // not followed here. The second test keeps the label inside the packet.
        if (length > 63 || *offset + length > packet.size())
            return false;
        labels << QString::fromLatin1(packet.mid(*offset, length));
        *offset += length;
    }
    return false;
}

// Types without a name here are noted as their decimal number, so a query of type 16 appears as
// "16 name".
QString typeName(quint16 type)
{
    switch (type) {
    case TypeA:
        return QStringLiteral("A");
    case TypeAaaa:
        return QStringLiteral("AAAA");
    case TypeSrv:
        return QStringLiteral("SRV");
    default:
        return QString::number(type);
    }
}

} // namespace

const QHostAddress DnsResponder::DefaultAddress(QStringLiteral("127.0.0.53"));

DnsResponder::DnsResponder(const QHostAddress &address, quint16 port, QObject *parent)
    : QObject(parent)
    , m_socket(new QUdpSocket(this))
{
    // A failed bind is not reported here; isListening() tells afterwards.
    m_socket->bind(address, port);
    connect(m_socket, &QUdpSocket::readyRead, this, &DnsResponder::onReadyRead);
}

bool DnsResponder::isListening() const
{
    return m_socket->state() == QAbstractSocket::BoundState;
}

void DnsResponder::release()
{
    // Cleared first, so SRV queries that arrive from now on are answered at once. The held ones
    // are answered from the table as it is now, including records added while they waited.
    m_hold = false;
    const QList<Held> held = m_held;
    m_held.clear();
    for (const Held &h : held)
        m_socket->writeDatagram(answer(h.query), h.sender, h.port);
}

void DnsResponder::onReadyRead()
{
    // One readyRead may stand for several datagrams, and Qt does not signal again while some are
    // left unread, so the queue is emptied.
    while (m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket->receiveDatagram();
        const QByteArray query = datagram.data();
        int offset = 12;
        QString name;
        // The header takes 12 bytes, and the name must be followed by 4 more for type and class.
        // What fails this gets no answer and is not noted in `queries`.
        if (query.size() < 12 || !readName(query, &offset, &name) || offset + 4 > query.size())
            continue;
        const quint16 type = qFromBigEndian<quint16>(query.constData() + offset);
        queries << QStringLiteral("%1 %2").arg(typeName(type), name);
        // The query was noted before it is held, so a test can see that it has arrived while its
        // sender still waits. Other types are answered even during a hold.
        if (type == TypeSrv && m_hold) {
            m_held << Held {query, datagram.senderAddress(), quint16(datagram.senderPort())};
            continue;
        }
        m_socket->writeDatagram(answer(query), datagram.senderAddress(), quint16(datagram.senderPort()));
    }
}

QByteArray DnsResponder::answer(const QByteArray &query) const
{
    int offset = 12;
    QString name;
    readName(query, &offset, &name);
    const quint16 type = qFromBigEndian<quint16>(query.constData() + offset);
    const int questionEnd = offset + 4;

    // Known means that the name has an SRV record, whatever type was asked. An A query for such a
    // name therefore gets a successful answer with no records, not "no such name".
    const bool known = m_srv.contains(name);
    const QList<Srv> records = type == TypeSrv ? m_srv.value(name) : QList<Srv>();
    QByteArray out;
    out.append(query.left(2)); // the query's id
    // A response, authoritative, recursion desired as asked and available;
    // "no such name" for names it does not know.
    const quint8 flags1 = 0x84 | (quint8(query.at(2)) & 0x01);
    // The low four bits are the response code: 0x80 for a known name, 0x83 for an unknown one.
    const quint8 flags2 = 0x80 | (known ? 0 : 3);
    out.append(char(flags1));
    out.append(char(flags2));
    // The four counts of the header: one question, the answers, no authority and no additional
    // records.
    put16(&out, 1);
    put16(&out, quint16(records.size()));
    put16(&out, 0);
    put16(&out, 0);
    // Copies back the question alone. Additional records a resolver may have appended are left
    // out, in keeping with the zero count above.
    out.append(query.mid(12, questionEnd - 12));
    for (const Srv &record : records) {
        // A compression pointer: the two top bits mark it, and the rest, 0x0C, is offset 12, where
        // the question's name starts.
        put16(&out, 0xC00C); // the question's name
        put16(&out, TypeSrv);
        put16(&out, 1); // IN
        put16(&out, 0);
        put16(&out, 60); // TTL
        // Built apart because its length goes in front of it. For the target "a.example" that is 6
        // bytes of numbers and 11 of name, so 17.
        QByteArray data;
        put16(&data, record.priority);
        put16(&data, record.weight);
        put16(&data, record.port);
        putName(&data, record.target);
        put16(&out, quint16(data.size()));
        out.append(data);
    }
    return out;
}
