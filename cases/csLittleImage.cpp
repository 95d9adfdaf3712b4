/*
 * Binds nothing, because the script has no fields or methods to expose.
 */
#include "cases/csLittleImage.h"

void csLittleImage::bind(pa::ScriptBinder<csLittleImage>&) {}
