#pragma once

#include <QStringList>

// The order Save settings writes the settings blocks in. It is part of the file format: a new
// settings file gets its sections in this order ([UPR], [SAPI], [APP], [FORM], ...), as every file
// the program has written so far has them, and a list file that fails to be written leaves the
// settings file as it was, because the settings file comes last but for the statistics.
QStringList settingsSaveOrder();
