#pragma once

// The document unit: the typed in-memory document (TFichierApp, CompresserFlux, DecompresserFlux)
// and the document file on disk (TFichierInfos).
#include "FichierApp.h"
#include "FichierInfos.h"
