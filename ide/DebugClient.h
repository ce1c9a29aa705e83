#pragma once
// One debugging run: the runtime started with VEXO_DEBUG naming a socket the
// IDE listens at, and the Debug Adapter Protocol spoken over the connection
// it makes (docs/debugging.md). Requests are answered asynchronously.

#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>

class QSocketNotifier;
class TProgramRun;

class TDebugClient : public QObject {
    Q_OBJECT
public:
    struct TLaunch {
        QString runtime;
        QString script;
        QMap<QString, QSet<int>> breakpoints;  // by absolute path, lines from 1
        bool breakOnError = true;
        long stopAtFrame = 0;                  // 0: none
        QString replayFile;                    // VEXO_REPLAY when not empty
    };

    explicit TDebugClient(QObject* parent);
    ~TDebugClient() override;

    // Listens, starts the runtime; false, with errorText, when it cannot.
    bool start(const TLaunch& launch);
    QString errorText() const { return startError; }

    bool running() const;
    bool stopped() const { return held; }

    using TAnswer = std::function<void(const QJsonObject& body, bool success)>;
    void request(const QString& command, const QJsonObject& arguments = {}, TAnswer answer = {});
    void setBreakpoints(const QString& path, const QSet<int>& lines);

    // Runs on from a stop: continue, next, stepIn, stepOut, nextFrame.
    void resume(const QString& command);
    // Ends the program the way the Stop command does.
    void stop();
    bool stopRequested() const { return stopping; }

signals:
    void outputLines(const QString& lines);
    void stoppedAt(const QString& reason, const QString& text);
    void resumed();
    void ended(const QString& output);

private:
    void accepted();
    void readMessages();
    void handle(const QJsonObject& message);
    void configure();
    void closeSockets();

    // A Unix stream socket the runtime connects to (plain POSIX, watched
    // by socket notifiers), and the one connection.
    QString socketPath;
    int listener = -1;
    int connection = -1;
    QSocketNotifier* listening = nullptr;
    QSocketNotifier* reading = nullptr;
    QPointer<TProgramRun> program;
    QByteArray received;
    int sequence = 1;
    QMap<int, TAnswer> waiting;
    TLaunch launch;
    QString startError;
    bool held = false;
    bool stopping = false;
};
