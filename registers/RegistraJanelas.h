#pragma once

// Registers the windows of the registers feature.
void RegistraJanelasCadastros();
