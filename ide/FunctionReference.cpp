/*
 * Turns the JSON function data into entries that can be looked up by name. The text flows from
 * load through fromJson, which builds every entry with entryOf, into separate lists for script
 * functions and Lua's names. IdeFunctionReference does this once, adds the keyword explanations
 * and hands out the same constant object from then on.
 */
#include "FunctionReference.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "IdeResources.h"
#include "ReferenceExtras.h"

namespace {

// A key that is missing or holds no string yields an empty string, so incomplete entries are
// accepted without an error.
TFunctionEntry entryOf(const QJsonObject& o) {
    TFunctionEntry e;
    e.name = o.value(QLatin1String("name")).toString();
    e.area = o.value(QLatin1String("area")).toString();
    e.signature = o.value(QLatin1String("signature")).toString();
    e.usage = o.value(QLatin1String("usage")).toString();
    for (const QJsonValue p : o.value(QLatin1String("params")).toArray()) {
        e.params.append({p.toObject().value(QLatin1String("name")).toString(),
                         p.toObject().value(QLatin1String("text")).toString()});
    }
    e.result = o.value(QLatin1String("result")).toString();
    e.description = o.value(QLatin1String("description")).toString();
    e.failure = o.value(QLatin1String("failure")).toString();
    e.example = o.value(QLatin1String("example")).toString();
    return e;
}

}  // namespace

TFunctionReference TFunctionReference::fromJson(const QByteArray& json) {
    TFunctionReference r;
    // Malformed JSON gives an empty object here, the loops below find nothing and the result is an
    // empty reference.
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    for (const QJsonValue a : root.value(QLatin1String("areas")).toArray()) r.areas.append(a.toString());
    for (const QJsonValue f : root.value(QLatin1String("functions")).toArray()) {
        r.functions.append(entryOf(f.toObject()));
    }
    for (const QJsonValue l : root.value(QLatin1String("lua")).toArray()) {
        TFunctionEntry e = entryOf(l.toObject());
        // This replaces any area the data itself gives for a Lua name.
        e.area = LuaArea;
        r.lua.append(e);
    }
    return r;
}

TFunctionReference TFunctionReference::load(const QString& path) {
    // The embedded copy can only be opened once the resources are registered.
    InitIdeResources();
    QFile file(!path.isEmpty() && QFile::exists(path) ? path : QStringLiteral(":/functions.json"));
    return file.open(QIODevice::ReadOnly) ? fromJson(file.readAll()) : TFunctionReference();
}

const TFunctionEntry* TFunctionReference::find(const QString& name) const {
    // Script functions come first, so they win over a Lua entry of the same name. The match is
    // case-sensitive, and the pointer holds only while the lists stay unchanged.
    for (const QList<TFunctionEntry>* list : {&functions, &lua}) {
        for (const TFunctionEntry& e : *list) {
            if (e.name == name) return &e;
        }
    }
    return nullptr;
}

const TFunctionReference& IdeFunctionReference() {
    // The initialiser runs at the first call only; keywords are explained on the local object
    // because the static one is const.
    static const TFunctionReference reference = [] {
        TFunctionReference r = TFunctionReference::load(QString());
        ExplainKeywords(r.lua, IdeKeywordRows());
        return r;
    }();
    return reference;
}
