#pragma once

// Registers the time clock's windows by class name.
void RegistraJanelasPonto();
