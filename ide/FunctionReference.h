#pragma once
// The function data the reference window, completion and call tips read:
// functions.json, every script function with its area, signature, usage
// text, parameters, result, description, failure and example, and Lua's
// keywords and library names.

#include <QList>
#include <QString>
#include <QStringList>

struct TFunctionParam {
    QString name;
    QString text;
};

struct TFunctionEntry {
    QString name;
    QString area;       // empty for Lua's names
    QString signature;  // "fillcircle(x, y, radius)"; empty for keywords
    QString usage;      // the runtime's usage text, "" when it has none
    QList<TFunctionParam> params;
    QString result;
    QString description;
    QString failure;
    QString example;
};

class TFunctionReference {
public:
    // Reads the JSON text; what it cannot read stays empty.
    static TFunctionReference fromJson(const QByteArray& json);
    // The file at path when there is one, otherwise the embedded copy.
    static TFunctionReference load(const QString& path);

    QStringList areas;
    QList<TFunctionEntry> functions;
    QList<TFunctionEntry> lua;

    // A script function or Lua name; nullptr when there is none.
    const TFunctionEntry* find(const QString& name) const;
};

// The reference the IDE uses: the embedded functions.json, Lua's keywords explained (ReferenceExtras.h).
const TFunctionReference& IdeFunctionReference();

// The area Lua's names are listed under.
inline const QString LuaArea = QStringLiteral("Lua");
