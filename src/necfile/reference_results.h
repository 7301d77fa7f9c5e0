#pragma once
// Which result of another file is compared with the shown one, and that
// result read as a reference.
#include <string>

#include "records/nec_index.h"
#include "records/references.h"
#include "records/run_records.h"

namespace kelvane {

// The result of `other` compared with result `shown` of `index`: the first
// of `other`'s results at the same frequency, else the one with the same
// number, else its first; 0 when `other` has no result.
int matchingResult(const NecIndex& other, const NecIndex& index, int shown);

// Result `number` of `file` as a reference of `kind` named `fileName`: its
// rows read from the file (stops as showing a result does).
Reference referenceOf(const ReferenceFile& file, int number, ReferenceKind kind, const std::string& fileName);

// The legend's text of a reference or the shown result: the file's name
// and the frequency of its result ("YAGI.OUT 28.5 MHZ").
std::string legendText(const std::string& fileName, const FrequencyBlock& block);

// A path's last component: the name the legend and the message row give a file.
std::string legendFileName(const std::string& path);

// The result `run` shows, as a reference of `kind` (a pinned result, the
// run before a reload): its texts and table, the legend's text ending in
// `tag` (" PINNED", " BEFORE").
Reference shownAsReference(const RunRecords& run, ReferenceKind kind, const std::string& tag);

}  // namespace kelvane
