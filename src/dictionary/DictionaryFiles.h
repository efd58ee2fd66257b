#pragma once

#include "dictionary/LineBuffer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

class ProgramFolder;

// The files of the dictionary folder Dic and what start-up reads of them.
namespace dicfiles {

inline const QString kDsl = QStringLiteral("En-Ru-Lexaru.dsl");
inline const QString kIndex = QStringLiteral("En-Ru-Lexaru.ix1");
inline const QString kPrefixes = QStringLiteral("En-Ru-Lexaru.ix2");
inline const QString kAbbreviations = QStringLiteral("En-Ru-Lexaru_abrv.rtf");
inline const QString kSymbols = QStringLiteral("En-Ru-Lexaru_simv.rtf");
inline const QString kWords = QStringLiteral("En-Ru-Lexaru_dic.txt");
inline const QString kLines = QStringLiteral("En-Ru-Lexaru_dic2.txt");
// The number of short dictionary rows as shipped, written by the dictionary builder: rows before it
// cannot be deleted. Not a required file: without it every row loaded counts as shipped.
inline const QString kShippedRows = QStringLiteral("En-Ru-Lexaru_dic.rows");

// The prefix table: one entry for each pair of Windows-1251 codes.
inline constexpr int kPrefixCount = 65536;

// Everything start-up reads, made off the user-interface thread.
struct Loaded
{
    QString folder; // the Dic folder, with a trailing '/'
    QByteArray abbreviations; // RTF bytes, empty when missing
    QByteArray symbols;
    QByteArray index; // the headword index, whole
    std::vector<qint32> prefixes; // kPrefixCount entries, -1 where the file gave none
    LineBuffer words; // the short dictionary's word list
    LineBuffer lines; // and its translation lines
    qsizetype shippedRows = -1; // -1 when the builder's count is missing
    std::vector<qint32> wordRows; // the word list's rows in the short dictionary's search order
    QStringList missing; // names of the files not found, in the order they were looked for
};

// Reads the folder in the start-up order. Thread-safe: touches nothing but the files.
Loaded load(const ProgramFolder &folder);

} // namespace dicfiles
