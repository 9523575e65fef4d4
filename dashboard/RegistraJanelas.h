#pragma once

// Registers the dashboard's window by class name.
void RegistraJanelasPainel();
