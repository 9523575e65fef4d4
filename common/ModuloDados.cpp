/*
 * The data module constructed last becomes the current one; destroying it clears that only while
 * it is still current.
 */
#include "common/ModuloDados.h"

namespace {
ModuloDados *g_atual = nullptr;
}

ModuloDados *ModuloDados::atual()
{
    return g_atual;
}

ModuloDados::ModuloDados()
{
    g_atual = this;
}

ModuloDados::~ModuloDados()
{
    if (g_atual == this)
        g_atual = nullptr;
}
