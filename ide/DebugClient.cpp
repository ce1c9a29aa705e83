#include "DebugClient.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QProcessEnvironment>

#include "ProgramRun.h"

namespace {

QString quoted(const QString& value) { return QLatin1Char('"') + value + QLatin1Char('"'); }

QString socketPathFor(const TDebugClient* client) {
    return QDir::temp().filePath(QStringLiteral("vexo-ide-debug-%1-%2.socket")
                                     .arg(QCoreApplication::applicationPid())
                                     .arg(reinterpret_cast<quintptr>(client), 0, 16));
}

}  // namespace

TDebugClient::TDebugClient(QObject* parent) : QObject(parent) {
    connect(&server, &QLocalServer::newConnection, this, &TDebugClient::accepted);
}

TDebugClient::~TDebugClient() {
    if (program && program->running()) program->stopAndWait();
    server.close();
}

bool TDebugClient::running() const { return program && program->running(); }

bool TDebugClient::start(const TLaunch& wanted) {
    launch = wanted;
    const QString path = socketPathFor(this);
    QLocalServer::removeServer(path);
    if (!server.listen(path)) {
        startError = server.errorString();
        return false;
    }
    program = new TProgramRun(this);
    QProcessEnvironment extra;
    extra.insert(QStringLiteral("VEXO_SCRIPT_POSITIONS"), QStringLiteral("1"));
    extra.insert(QStringLiteral("VEXO_DEBUG"), server.fullServerName());
    if (!launch.replayFile.isEmpty()) extra.insert(QStringLiteral("VEXO_REPLAY"), launch.replayFile);
    if (!program->start(quoted(launch.runtime) + QLatin1Char(' ') + quoted(launch.script), extra)) {
        startError = program->errorText();
        server.close();
        return false;
    }
    connect(program, &TProgramRun::linesArrived, this, &TDebugClient::outputLines);
    connect(program, &TProgramRun::finished, this, [this](const QString& output) {
        held = false;
        server.close();
        emit ended(output);
    });
    return true;
}

void TDebugClient::accepted() {
    if (socket) return;
    socket = server.nextPendingConnection();
    connect(socket, &QLocalSocket::readyRead, this, &TDebugClient::readMessages);
    configure();
}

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
    if (!socket) return;
    const int seq = sequence++;
    if (answer) waiting.insert(seq, std::move(answer));
    const QJsonObject message{{QStringLiteral("seq"), seq},
                              {QStringLiteral("type"), QStringLiteral("request")},
                              {QStringLiteral("command"), command},
                              {QStringLiteral("arguments"), arguments}};
    const QByteArray body = QJsonDocument(message).toJson(QJsonDocument::Compact);
    socket->write("Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
}

void TDebugClient::setBreakpoints(const QString& path, const QSet<int>& lines) {
    launch.breakpoints[path] = lines;
    QJsonArray list;
    for (int line : lines) list.append(QJsonObject{{QStringLiteral("line"), line}});
    request(QStringLiteral("setBreakpoints"),
            {{QStringLiteral("source"), QJsonObject{{QStringLiteral("path"), path}}}, {QStringLiteral("breakpoints"), list}});
}

void TDebugClient::resume(const QString& command) {
    if (!held) return;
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

void TDebugClient::readMessages() {
    received += socket->readAll();
    for (;;) {
        const int headerEnd = received.indexOf("\r\n\r\n");
        if (headerEnd < 0) return;
        const int field = received.indexOf("Content-Length:");
        if (field < 0 || field > headerEnd) {
            received.remove(0, headerEnd + 4);
            continue;
        }
        const int length = received.mid(field + 15, headerEnd - field - 15).trimmed().toInt();
        if (received.size() < headerEnd + 4 + length) return;
        const QJsonObject message = QJsonDocument::fromJson(received.mid(headerEnd + 4, length)).object();
        received.remove(0, headerEnd + 4 + length);
        handle(message);
    }
}

void TDebugClient::handle(const QJsonObject& message) {
    const QString type = message.value(QStringLiteral("type")).toString();
    if (type == QLatin1String("response")) {
        const TAnswer answer = waiting.take(message.value(QStringLiteral("request_seq")).toInt());
        if (answer) answer(message.value(QStringLiteral("body")).toObject(), message.value(QStringLiteral("success")).toBool());
        return;
    }
    if (type != QLatin1String("event")) return;
    const QString event = message.value(QStringLiteral("event")).toString();
    const QJsonObject body = message.value(QStringLiteral("body")).toObject();
    if (event == QLatin1String("stopped")) {
        held = true;
        emit stoppedAt(body.value(QStringLiteral("reason")).toString(), body.value(QStringLiteral("text")).toString());
    }
}
