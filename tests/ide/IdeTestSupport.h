#pragma once
// Helpers for driving the real IDE forms: a sandbox folder that plays the
// IDE's own directory, home and configuration directory, and a driver that
// answers the modal dialogs the IDE opens.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <functional>

class QWidget;

// <tmp>/<ideFolder>/ holds the pretend vexo-ide executable, <tmp>/home/ is
// HOME and <tmp>/config/ is XDG_CONFIG_HOME while the sandbox lives.
class TIdeSandbox {
public:
    explicit TIdeSandbox(const QString& ideFolder = QStringLiteral("ide"));
    ~TIdeSandbox();

    QString root() const { return dir.path() + QLatin1Char('/'); }
    QString ideDir() const { return root() + ideFolder + QLatin1Char('/'); }
    QString homeDir() const { return root() + QStringLiteral("home/"); }
    QString configDir() const { return root() + QStringLiteral("config/vexo-ide/"); }
    QString exePath() const { return ideDir() + QStringLiteral("vexo-ide"); }

    static void writeFile(const QString& path, const QByteArray& bytes);
    static QByteArray readFile(const QString& path);
    // keywords.txt with the built-in list, beside the pretend IDE.
    void writeKeywords() const;
    // Links the real vexo and fusetool (from VEXO_BINARY, FUSETOOL_BINARY) beside the IDE.
    bool linkTools() const;

private:
    QTemporaryDir dir;
    QString ideFolder;
    QByteArray oldHome;
    QByteArray oldConfig;
};

// Answers modal dialogs in order as they open. A dialog that opens when no
// answer is queued is recorded as unexpected and rejected.
class TModalDriver : public QObject {
    Q_OBJECT
public:
    using TAnswer = std::function<void(QWidget*)>;

    TModalDriver();
    ~TModalDriver() override;

    void then(TAnswer answer) { answers.push_back(std::move(answer)); }
    bool allAnswered() const { return answers.empty(); }

    // "title|text" of every message box, and the class of every other dialog, as seen.
    QStringList seen;
    QStringList unexpected;

    // Common answers.
    static TAnswer clickText(const QString& buttonText);
    static TAnswer clickStandard(int standardButton);
    static TAnswer chooseFile(const QString& path);
    static TAnswer cancelDialog();
    static TAnswer typeText(const QString& text);
    static TAnswer acceptDialog();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void answerActive(int attempts);

    std::deque<TAnswer> answers;
    QPointer<QWidget> lastAnswered;
    int answered = 0;
};

// A sandbox, a modal driver and the IDE's four forms started on them.
class TIdeSession {
public:
    explicit TIdeSession(const QString& ideFolder = QStringLiteral("ide")) : sandbox(ideFolder) {}
    ~TIdeSession();

    // Creates the forms as the program does, started in the current directory,
    // and shows the main window.
    void start(const QStringList& arguments = {});

    TIdeSandbox sandbox;
    TModalDriver driver;
};
