// Exercise descriptions: the text and phrase-file cuts of any description.
#include "FuzzInput.h"

#include "exercises/ExerciseText.h"
#include "platform/Cp1251.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = cp1251::decode(fuzz::view(data, size));
    const QString cut = cutExerciseText(text);
    const QString file = cutPhraseFileName(text);
    if (cut.size() > text.size() || file.size() > text.size())
        __builtin_trap();
    return 0;
}
