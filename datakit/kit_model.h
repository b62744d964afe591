// kit_model.h: the data kit's writer of the building model "qz_model.txt".
#pragma once

// Writes "qz_model.txt" into outdir (created when missing); 1 on success, 0 with a message.
int kitWriteModel(const char* outdir);
