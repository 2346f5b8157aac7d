#pragma once
// The map page shown in a web view. Scripts are run asynchronously by the
// view; the calls here wait for their answer, never longer than a few
// seconds, so that a page that hangs cannot hang the dialog.
#include "frontend/dlg_coordenadas.h"

std::unique_ptr<VisaoMapa> CriaVisaoMapaWeb(QWidget* pai);
