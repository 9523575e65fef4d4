#pragma once
#include "platform/data/Connection.h"

// What the shared routines and windows need of the program's data module, which
// is built above them: the main connection and the client dataset some windows
// leave open. The data module registers itself when created.
class ModuloDados
{
public:
    virtual data::Connection &conexaoPrincipal() = 0;
    // Closes the client being consulted or edited, releasing its row.
    virtual void fechaCliente() = 0;

    // The program's data module; null before it is created and after it is gone.
    static ModuloDados *atual();

protected:
    ModuloDados();
    virtual ~ModuloDados();
    ModuloDados(const ModuloDados &) = delete;
    ModuloDados &operator=(const ModuloDados &) = delete;
};
