/*
 * Registers both compiled-in resource collections; Q_INIT_RESOURCE must be used outside any
 * namespace.
 */
#include "IdeResources.h"

#include <QtGlobal>

void InitIdeResources() {
    Q_INIT_RESOURCE(ide);
    Q_INIT_RESOURCE(ide_generated);
}
