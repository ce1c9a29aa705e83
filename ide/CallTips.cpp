/*
 * Builds the one or two lines of a call tip from a function's entry, choosing the second line by
 * where parameter falls in the list.
 */
#include "CallTips.h"

#include "FunctionReference.h"

namespace {

QString firstSentence(const QString& text) {
    // Keeps the full stop and drops the space: "Draws. Then waits." gives "Draws.".
    const qsizetype end = text.indexOf(QStringLiteral(". "));
    return end < 0 ? text : text.left(end + 1);
}

}  // namespace

QString CallTipText(const TFunctionReference& reference, const QString& name, int parameter) {
    const TFunctionEntry* entry = reference.find(name);
    if (!entry || entry->signature.isEmpty()) return QString();
    QString second;
    if (parameter >= 0 && parameter < entry->params.size()) {
        const TFunctionParam& p = entry->params[parameter];
        second = p.text.isEmpty() ? QString() : p.name + QStringLiteral(": ") + p.text;
    } else if (!entry->params.isEmpty() && entry->params.last().name == QLatin1String("...")) {
        // With two listed parameters, the last being "...", parameter 5 lands here.
        second = QStringLiteral("...: ") + entry->params.last().text;
    } else if (entry->params.isEmpty()) {
        second = firstSentence(entry->description);
    }
    return second.isEmpty() ? entry->signature : entry->signature + QLatin1Char('\n') + second;
}
