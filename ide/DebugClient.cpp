/*
 * Runs a script under the debugger: start() listens on a Unix socket, then launches the runtime
 * with the socket's path in VEXO_DEBUG. When the runtime connects, accepted() keeps that one
 * connection and configure() sends the launch settings. From then on request() writes framed JSON
 * messages, and readMessages() cuts the incoming bytes into messages for handle(), which calls the
 * waiting answer or reports a stop. held is true from a stop event until the next resume() or the
 * program's end.
 */
#include "DebugClient.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcessEnvironment>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>

#include "ProgramRun.h"

namespace {

QString quoted(const QString& value) { return QLatin1Char('"') + value + QLatin1Char('"'); }

// The process id and this object's address in hex keep the paths of several IDEs, or of several
// clients in one IDE, apart.
QString socketPathFor(const TDebugClient* client) {
    return QDir::temp().filePath(QStringLiteral("vexo-ide-debug-%1-%2.socket")
                                     .arg(QCoreApplication::applicationPid())
                                     .arg(reinterpret_cast<quintptr>(client), 0, 16));
}

}  // namespace

TDebugClient::TDebugClient(QObject* parent) : QObject(parent) {}

TDebugClient::~TDebugClient() {
    if (program && program->running()) program->stopAndWait();
    closeSockets();
}

// Can be called at any stage and more than once, as everything released is reset to null, -1 or
// empty. The notifiers go before their descriptors are closed, so none is left watching a closed
// number.
void TDebugClient::closeSockets() {
    delete listening;
    delete reading;
    listening = reading = nullptr;
    if (listener >= 0) ::close(listener);
    if (connection >= 0) ::close(connection);
    listener = connection = -1;
    if (!socketPath.isEmpty()) QFile::remove(socketPath);
    socketPath.clear();
}

bool TDebugClient::running() const { return program && program->running(); }

bool TDebugClient::start(const TLaunch& wanted) {
    launch = wanted;
    const QString path = socketPathFor(this);
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    QFile::remove(path);
    listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    // The >= leaves room for the terminating zero copied below: with Linux's 108-byte sun_path, a
    // name of 107 bytes fits and one of 108 is refused.
    if (listener < 0 || static_cast<std::size_t>(name.size()) >= sizeof address.sun_path) {
        startError = QStringLiteral("cannot make the debugger's socket");
        closeSockets();
        return false;
    }
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()) + 1);
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener, 1) != 0) {
        startError = QString::fromLocal8Bit(std::strerror(errno));
        closeSockets();
        return false;
    }
    socketPath = path;
    // The socket is already listening before the program starts, so the runtime can connect as
    // soon as it runs.
    listening = new QSocketNotifier(listener, QSocketNotifier::Read, this);
    connect(listening, &QSocketNotifier::activated, this, &TDebugClient::accepted);
    program = new TProgramRun(this);
    QProcessEnvironment extra;
    extra.insert(QStringLiteral("VEXO_SCRIPT_POSITIONS"), QStringLiteral("1"));
    extra.insert(QStringLiteral("VEXO_DEBUG"), socketPath);
    if (!launch.replayFile.isEmpty()) extra.insert(QStringLiteral("VEXO_REPLAY"), launch.replayFile);
    if (!program->start(quoted(launch.runtime) + QLatin1Char(' ') + quoted(launch.script), extra)) {
        startError = program->errorText();
        closeSockets();
        return false;
    }
    connect(program, &TProgramRun::linesArrived, this, &TDebugClient::outputLines);
    connect(program, &TProgramRun::finished, this, [this](const QString& output) {
        // State is reset before ended is emitted, so its receivers already see stopped() as false.
        held = false;
        closeSockets();
        emit ended(output);
    });
    return true;
}

void TDebugClient::accepted() {
    if (connection >= 0) return;
    connection = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (connection < 0) return;
    // Later connections are not accepted; one left pending would otherwise keep the notifier
    // firing.
    listening->setEnabled(false);
    reading = new QSocketNotifier(connection, QSocketNotifier::Read, this);
    connect(reading, &QSocketNotifier::activated, this, &TDebugClient::readMessages);
    configure();
}

// Breakpoints and the error filter go out before configurationDone, which tells the runtime that
// the setup is complete.
void TDebugClient::configure() {
    request(QStringLiteral("initialize"), {{QStringLiteral("adapterID"), QStringLiteral("vexo-ide")}});
    QJsonObject attach;
    if (launch.stopAtFrame > 0) attach[QStringLiteral("stopAtFrame")] = static_cast<qint64>(launch.stopAtFrame);
    request(QStringLiteral("attach"), attach);
    for (auto it = launch.breakpoints.constBegin(); it != launch.breakpoints.constEnd(); ++it) setBreakpoints(it.key(), it.value());
    QJsonArray filters;
    if (launch.breakOnError) filters.append(QStringLiteral("error"));
    request(QStringLiteral("setExceptionBreakpoints"), {{QStringLiteral("filters"), filters}});
    request(QStringLiteral("configurationDone"));
}

void TDebugClient::request(const QString& command, const QJsonObject& arguments, TAnswer answer) {
    // Without a connection the request is dropped and its answer is not called.
    if (connection < 0) return;
    const int seq = sequence++;
    if (answer) waiting.insert(seq, std::move(answer));
    const QJsonObject message{{QStringLiteral("seq"), seq},
                              {QStringLiteral("type"), QStringLiteral("request")},
                              {QStringLiteral("command"), command},
                              {QStringLiteral("arguments"), arguments}};
    const QByteArray body = QJsonDocument(message).toJson(QJsonDocument::Compact);
    // The length counts the bytes of the UTF-8 body, not its characters, and the blank line ends
    // the header.
    const QByteArray bytes = "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    // Requests are small and the runtime reads them at once; a full socket
    // buffer only delays the write a moment.
    for (qsizetype sent = 0; sent < bytes.size();) {
        // A partial send continues from the first unsent byte. MSG_NOSIGNAL turns a closed
        // connection into an error return instead of a SIGPIPE that would end the IDE.
        const ssize_t n = ::send(connection, bytes.constData() + sent, static_cast<std::size_t>(bytes.size() - sent), MSG_NOSIGNAL);
        if (n > 0) sent += n;
        else if (n < 0 && (errno == EAGAIN || errno == EINTR)) ::usleep(1000);
        else return;
    }
}

void TDebugClient::setBreakpoints(const QString& path, const QSet<int>& lines) {
    // Stored even when there is no connection yet: request() then drops the message, but
    // configure() sends the stored lines later. The list replaces the file's earlier one, so an
    // empty list clears it.
    launch.breakpoints[path] = lines;
    QJsonArray list;
    for (int line : lines) list.append(QJsonObject{{QStringLiteral("line"), line}});
    request(QStringLiteral("setBreakpoints"),
            {{QStringLiteral("source"), QJsonObject{{QStringLiteral("path"), path}}}, {QStringLiteral("breakpoints"), list}});
}

void TDebugClient::resume(const QString& command) {
    if (!held) return;
    // Cleared before sending, so a second command before the next stop does nothing.
    held = false;
    request(command, {{QStringLiteral("threadId"), 1}});
    emit resumed();
}

void TDebugClient::stop() {
    if (!program || !program->running()) return;
    // The runtime ends as on a close request, held or not; the termination
    // request (and a kill a second later) follow in case it does not answer.
    stopping = true;
    request(QStringLiteral("terminate"));
    program->stop();
}

// Drains the socket first, then takes out every complete message. An incomplete one stays in
// received until more bytes arrive.
void TDebugClient::readMessages() {
    char bytes[65536];
    for (;;) {
        const ssize_t n = ::recv(connection, bytes, sizeof bytes, 0);
        if (n > 0) {
            received.append(bytes, n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // Closed or broken: the runtime is gone and its end follows.
        if (n == 0 || errno != EAGAIN) reading->setEnabled(false);
        break;
    }
    for (;;) {
        const int headerEnd = received.indexOf("\r\n\r\n");
        if (headerEnd < 0) return;
        const int field = received.indexOf("Content-Length:");
        // A header without a length cannot be framed, so it is skipped up to its blank line.
        if (field < 0 || field > headerEnd) {
            received.remove(0, headerEnd + 4);
            continue;
        }
        // 15 is the length of "Content-Length:". For "Content-Length: 20" headerEnd is 18, the
        // text cut out is " 20", and the message is complete at 18 + 4 + 20 = 42 bytes.
        const int length = received.mid(field + 15, headerEnd - field - 15).trimmed().toInt();
        if (received.size() < headerEnd + 4 + length) return;
        const QJsonObject message = QJsonDocument::fromJson(received.mid(headerEnd + 4, length)).object();
        // Removed before handling, so a handler that leads back here does not meet the same
        // message again.
        received.remove(0, headerEnd + 4 + length);
        handle(message);
    }
}

void TDebugClient::handle(const QJsonObject& message) {
    const QString type = message.value(QStringLiteral("type")).toString();
    if (type == QLatin1String("response")) {
        // take() removes the entry, so an answer runs at most once; an unknown number gives an
        // empty function, which is skipped.
        const TAnswer answer = waiting.take(message.value(QStringLiteral("request_seq")).toInt());
        if (answer) answer(message.value(QStringLiteral("body")).toObject(), message.value(QStringLiteral("success")).toBool());
        return;
    }
    if (type != QLatin1String("event")) return;
    const QString event = message.value(QStringLiteral("event")).toString();
    const QJsonObject body = message.value(QStringLiteral("body")).toObject();
    if (event == QLatin1String("stopped")) {
        // Set before the signal because receivers ask stopped() to decide which commands to
        // enable.
        held = true;
        emit stoppedAt(body.value(QStringLiteral("reason")).toString(), body.value(QStringLiteral("text")).toString());
    }
}
