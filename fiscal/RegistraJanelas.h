#pragma once

// Registers the invoice consultation windows by class name.
void RegistraJanelasFiscais();
