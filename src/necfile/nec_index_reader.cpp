#include "necfile/nec_index_reader.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "console/program_stop.h"
#include "necfile/blank_runs.h"
#include "necfile/execution_starts.h"
#include "necfile/figure_rows.h"
#include "necfile/fixed_columns.h"
#include "necfile/frequency_cards.h"
#include "necfile/index_figure_rows.h"
#include "necfile/isolation_rows.h"
#include "necfile/near_field_rows.h"
#include "necfile/nec_landmarks.h"
#include "necfile/nec_line_reader.h"
#include "necfile/overflow_stop.h"
#include "necfile/pattern_row_reading.h"
#include "necfile/wire_rows.h"
#include "records/result_figures.h"

namespace kelvane {

namespace {

constexpr const char* kOperation = kIndexOperation;

IndexedFile indexedFile(const std::string& path, const NecLineReader& file, bool logTrace) {
    const struct stat& status = file.status();
    IndexedFile indexed;
    indexed.path = path;
    indexed.nec2c = file.isNec2c();
    indexed.logTrace = logTrace;
    indexed.device = static_cast<std::uint64_t>(status.st_dev);
    indexed.inode = static_cast<std::uint64_t>(status.st_ino);
    indexed.size = static_cast<std::uint64_t>(status.st_size);
    indexed.modifiedNs = std::int64_t{status.st_mtim.tv_sec} * 1000000000 + status.st_mtim.tv_nsec;
    indexed.changedNs = std::int64_t{status.st_ctim.tv_sec} * 1000000000 + status.st_ctim.tv_nsec;
    return indexed;
}

class IndexReader {
public:
    IndexReader(const std::string& path, AppState& state, const std::string& traceSelect, std::size_t mostBytes,
                int wholeResult, IndexFigures figures)
        : found_(state),
          path_(path),
          file_(path_, kOperation, state.fileName),
          shownName_(state.fileName),
          logTrace_(traceSelect == "log"),
          mostBytes_(mostBytes),
          wholeResult_(wholeResult),
          figures_(figures) {}

    void setProgress(ReadProgress* progress) { file_.setProgress(progress); }

    NecIndex read() {
        found_.patternCutOff = false;
        found_.wireLinesPassedOver = 0;
        // What the first frequency block lacks, should the reading stop.
        const auto lacking = [this] {
            if (index_.blocks.empty())
                return file_.engine().empty() || readsEngineLayout(file_.engine()) ? StopCause::NoFrequency
                                                                                  : StopCause::OtherEngine;
            if (!index_.blocks.front().hasSource()) return StopCause::NoImpedance;
            if (index_.blocks.front().patterns.empty()) return StopCause::NoPatternTable;
            return StopCause::Unknown;
        };
        try {
            readAll();
        } catch (const ProgramStop& stop) {
            keepFoundTexts();
            throw stop.withCause(lacking());
        }
        // Without a first frequency block and its impedance (or a field
        // driving it) there is nothing to show; the stop says which is missing.
        if (index_.blocks.empty() || !index_.blocks.front().hasSource()) {
            keepFoundTexts();
            throw ProgramStop(kInputPastEnd, kOperation, shownName_).withCause(lacking());
        }
        index_.file = indexedFile(path_, file_, logTrace_);
        index_.hasWires = segmentsRead_ && excitationSeen_ && index_.segments.size() == segmentRows_;
        placeFrequencies(index_.blocks, frequencyCards_);
        index_.heldBytes = kept_ + largestRoom_;
        for (std::size_t b = 0; b < index_.blocks.size(); ++b) {
            const int patterns = static_cast<int>(index_.blocks[b].patterns.size());
            if (patterns == 0) index_.results.push_back({b, -1});
            for (int p = 0; p < patterns; ++p) index_.results.push_back({b, p});
        }
        return std::move(index_);
    }

private:
    // The texts found of the first block, kept in the state when the
    // reading stops.
    void keepFoundTexts() {
        if (index_.blocks.empty()) return;
        const FrequencyBlock& first = index_.blocks.front();
        found_.frequencyText = first.frequencyText;
        found_.frequencyText2 = first.frequencyText2;
        found_.impedanceRe = first.impedanceRe;
        found_.impedanceIm = first.impedanceIm;
    }

    void readAll() {
        while (!file_.atEnd()) {
            const std::string& line = file_.readLine();
            // The rows after the first source's are the other sources'; the
            // first line of another shape ends them and is looked at as usual.
            if (sourceRowsOpen_ && addSourceRow(line)) continue;
            sourceRowsOpen_ = false;
            // A line of blanks (a third of a sweep's lines between its
            // tables) names nothing any of the tests below look for.
            if (firstNotBlank(line) == std::string_view::npos) {
                lastNamedAxisGains_ = false;
                continue;
            }
            noteFrequencyCard(line);
            const ExecutionStart start = executions_.see(line);
            if (start == ExecutionStart::SameFrequency) startExecution(line);
            if (start == ExecutionStart::Frequency) {
                startBlock(line);
            } else if (!segmentsRead_ && isSegmentationHeading(line)) {
                readSegmentation();
            } else if (segmentsRead_ && isExcitationCard(line)) {
                excitationSeen_ = true;
            } else if (block() && !block()->hasImpedance && isInputParameterHeading(line)) {
                readImpedance();
            } else if (block() && excitationSeen_ && block()->currents.empty() && isCurrentsHeading(line)) {
                readCurrents();
            } else if (block() && isPatternHeading(line)) {
                budgetOpen_ = false;
                readPattern();
            } else if (block() && isIsolationHeading(line)) {
                readIsolation();
            } else if (const std::optional<NearFieldKind> near = nearFieldHeading(line); block() && near) {
                readNearField(*near);
            } else if (const Excitation field = excitationNamedBy(line); block() && field != Excitation::Voltage) {
                block()->excitation = field;
            } else if (block()) {
                noteBlockLine(line);
            }
            // Only the line right before a pattern heading says how its gains are meant.
            lastNamedAxisGains_ = namesAxisGains(line);
            // The gains' heading stands a line or two above the table's.
            if (const std::optional<GainKind> kind = namedGainKind(line)) namedGainKind_ = kind;
        }
    }

    FrequencyBlock* block() { return index_.blocks.empty() ? nullptr : &index_.blocks.back(); }

    // An FR card's echo: the blocks after it take their frequencies from it.
    void noteFrequencyCard(std::string_view line) {
        if (const std::optional<FrequencyCard> card = frequencyCardEcho(line))
            frequencyCards_.push_back({index_.blocks.size(), *card});
    }

    // The first block's lines must be there, as the plot cannot do without
    // them; a later block cut short by the file's end is kept as it is.
    bool mustRead() const { return index_.blocks.size() <= 1; }

    bool skip(int count) {
        for (int i = 0; i < count; ++i) {
            if (file_.atEnd() && !mustRead()) return false;
            file_.readLine();
        }
        return true;
    }

    void keep(std::size_t bytes) {
        kept_ += bytes;
        if (kept_ > mostBytes_)
            throw ProgramStop(kOutOfMemory, kOperation, shownName_,
                              "the file's tables need more than " + std::to_string(mostBytes_ >> 20) +
                                  " MB of memory");
    }

    // The block's environment, power budget and the average power gain
    // printed after a table.
    void noteBlockLine(const std::string& line) {
        FrequencyBlock& current = *block();
        if (namesGround(line)) {
            current.overGround = true;
            current.ground = namesPerfectGround(line) ? GroundKind::Perfect : GroundKind::Finite;
        } else if (namesExtendedKernel(line)) {
            current.extendedKernel = true;
        } else if (isPowerBudgetHeading(line)) {
            budgetOpen_ = true;
        } else if (const BudgetLine figure = budgetOpen_ ? powerBudgetLine(line) : BudgetLine{}; !figure.name.empty()) {
            PowerBudget& budget = current.budget;
            std::string* const written = figure.name == "INPUT POWER"      ? &budget.inputPower
                                         : figure.name == "RADIATED POWER" ? &budget.radiatedPower
                                         : figure.name == "STRUCTURE LOSS" ? &budget.structureLoss
                                         : figure.name == "NETWORK LOSS"   ? &budget.networkLoss
                                                                           : &budget.efficiency;
            *written = std::string(figure.value);
        } else if (const std::string_view gain = averagePowerGain(line);
                   !gain.empty() && !current.patterns.empty()) {
            current.patterns.back().averageGain = std::string(gain);
            current.patterns.back().averageSolidAngle = std::string(averagingSolidAngle(line));
        }
    }

    void startBlock(const std::string& line) {
        budgetOpen_ = false;
        namedGainKind_.reset();
        if (!index_.blocks.empty())
            resultsOfEndedBlocks_ += std::max(1, static_cast<int>(index_.blocks.back().patterns.size()));
        FrequencyBlock& added = index_.blocks.emplace_back();
        added.frequencyText = columns(line, 37, 64);
        added.frequencyNumber = frequencyNumber(added.frequencyText);
        if (file_.atEnd() && !mustRead()) return;
        added.frequencyText2 = columns(file_.readLine(), 37, 68);
    }

    // Another execution at the block's frequency: a block of its own, with
    // the frequency's texts and environment. One started by a currents
    // table (a further incidence angle) is driven as the one before.
    void startExecution(const std::string& line) {
        budgetOpen_ = false;
        resultsOfEndedBlocks_ += std::max(1, static_cast<int>(index_.blocks.back().patterns.size()));
        index_.blocks.emplace_back();
        const FrequencyBlock& before = index_.blocks[index_.blocks.size() - 2];
        FrequencyBlock& added = index_.blocks.back();
        added.frequencyText = before.frequencyText;
        added.frequencyText2 = before.frequencyText2;
        added.frequencyNumber = before.frequencyNumber;
        added.overGround = before.overGround;
        added.ground = before.ground;
        added.extendedKernel = before.extendedKernel;
        added.furtherExecution = true;
        if (isCurrentsHeading(line)) added.excitation = before.excitation;
    }

    // The coupling of each pair of segments, given to the execution just
    // read (its last port's).
    void readIsolation() {
        std::vector<SegmentCoupling>& couplings = block()->couplings;
        couplings.clear();
        for (int passed = 0; !file_.atEnd();) {
            const std::optional<SegmentCoupling> row = isolationRow(file_.readLine());
            if (row) {
                keep(sizeof(SegmentCoupling));
                couplings.push_back(*row);
            } else if (!couplings.empty() || ++passed > kMostLinesBeforeIsolationRows) {
                return;
            }
        }
    }

    // The table's points are kept with the index: they are few beside a
    // pattern's rows, and every report and screen of the result wants them.
    void readNearField(NearFieldKind kind) {
        budgetOpen_ = false;
        std::string endingLine;
        NearFieldTable table = readNearFieldTable(file_, kind, endingLine, [this] { keep(sizeof(NearFieldPoint)); });
        if (!table.points.empty()) block()->nearFields.push_back(std::move(table));
        // The next card's echo may end the table.
        noteFrequencyCard(endingLine);
    }

    void readImpedance() {
        if (!skip(kLinesAfterInputHeading) || (file_.atEnd() && !mustRead())) return;
        const std::string& line = file_.readLine();
        FrequencyBlock& current = *block();
        // The real part's field starts one column earlier than its digits; a
        // negative resistance keeps its sign there.
        current.impedanceRe = columns(line, 61, 61) == "-" ? columns(line, 61, 72) : columns(line, 62, 72);
        current.impedanceIm = columns(line, 73, 84);
        current.voltageRe = trimmedColumns(line, 13, 24);
        current.voltageIm = trimmedColumns(line, 25, 36);
        current.hasImpedance = true;
        current.sources.clear();
        if (!addSourceRow(line)) current.sources.push_back({0, 0, current.impedanceRe, current.impedanceIm});
        sourceRowsOpen_ = true;
    }

    // A row of the input parameters: tag and segment numbers in columns 1-6
    // and 7-12, the impedance in 61-84.
    bool addSourceRow(const std::string& line) {
        const auto wholeNumber = [](const std::string& field, int& number) {
            const std::size_t from = field.find_first_not_of(' ');
            if (from == std::string::npos) return false;
            number = 0;
            for (char c : field.substr(from)) {
                if (c < '0' || c > '9') return false;
                number = number * 10 + (c - '0');
            }
            return true;
        };
        SourceImpedance source;
        if (!wholeNumber(columns(line, 1, 6), source.tag) || !wholeNumber(columns(line, 7, 12), source.segment))
            return false;
        source.re = columns(line, 61, 61) == "-" ? columns(line, 61, 72) : columns(line, 62, 72);
        source.im = columns(line, 73, 84);
        if (source.re.empty() || source.im.empty()) return false;
        keep(sizeof(SourceImpedance));
        block()->sources.push_back(std::move(source));
        return true;
    }

    // The rows are read now; one the wire view could not take leaves the
    // index without wires, and the wire view then reads the file itself (and
    // says what is wrong with it).
    void readSegmentation() {
        segmentsRead_ = true;
        for (int i = 0; i < kLinesAfterSegmentationHeading; ++i) {
            if (file_.atEnd()) return;
            file_.readLine();
        }
        bool readable = true;
        const auto add = [&](const auto& row) {
            ++segmentRows_;
            if (!readable) return;
            try {
                if (segmentRows_ > kMostSegments) throw ProgramStop(kOverflow, kWireOperation);
                keep(sizeof(SegmentRow));
                index_.segments.push_back(segmentRow(row, shownName_));
            } catch (const ProgramStop& stop) {
                if (stop.message() == kOutOfMemory) throw;
                readable = false;
            }
        };
        readSegmentationRows(file_, add, [this] { ++found_.wireLinesPassedOver; });
    }

    // Each row names its segment; a segment the table leaves out (a PT card
    // asking for some only) has no current. A table that cannot be read
    // whole is not kept, and the wire view then reads the file itself (and
    // says what is wrong with it).
    void readCurrents() {
        if (!skip(kLinesAfterCurrentsHeading)) return;
        std::vector<SegmentCurrent> currents;
        try {
            currents = readCurrentTable(file_, segmentRows_, &found_.wireLinesPassedOver);
        } catch (const ProgramStop&) {
            block()->currentsUnreadable = true;
            return;
        }
        keep(currents.size() * sizeof(SegmentCurrent));
        block()->currents = std::move(currents);
    }

    // The table's rows are read through once for their count and TOTAL
    // gains; the rest is read when its result is shown, from where they
    // start. They are kept now for the result about to be shown, and where
    // reading could not start there afresh.
    void readPattern() {
        StoredPattern& pattern = block()->patterns.emplace_back();
        pattern.axisGains = lastNamedAxisGains_;
        if (namedGainKind_) pattern.gainKind = *namedGainKind_;
        namedGainKind_.reset();
        // A field's run has no input power: its table holds a cross-section,
        // unless it is the receiving pattern its heading names.
        if (block()->excitation != Excitation::Voltage && pattern.gainKind != GainKind::Receiving)
            pattern.gainKind = GainKind::Scattering;
        keep(sizeof(StoredPattern));
        const int result = resultsOfEndedBlocks_ + static_cast<int>(block()->patterns.size());
        bool ended = false;
        std::string_view endingLine;
        const auto place = file_.patternRowsPlace();
        if (place && result != wholeResult_) {
            pattern.rowsOffset = place->offset;
            if (figures_ == IndexFigures::FirstTables && block()->patterns.size() == 1) {
                ended = readPatternWithFigures(pattern, endingLine);
            } else {
                TotalGainOnly totals;
                ended = readRows(file_, totals, pattern, &endingLine);
                totals.addTo(pattern);
            }
            if (wholeResult_ != kNoResultShown) keepRoomFor(pattern.rowCount);
        } else {
            if (place) pattern.rowsOffset = place->offset;
            pattern.keptToShow = place.has_value();
            PatternRows& rows = pattern.kept.emplace();
            if (place) rows.rows.reserve(rowsThatFit(place->offset));
            WholeRows whole(rows, logTrace_, pattern.axisGains, [this] { keep(sizeof(PatternRow)); });
            ended = readRows(file_, whole, pattern, &endingLine);
            // Room reserved but never touched costs no memory; a table far
            // shorter than its room (more tables follow) is moved into room
            // of its own size, which is then the most it holds twice over.
            if (rows.rows.capacity() / 2 > rows.rows.size()) rows.rows.shrink_to_fit();
        }
        // A file that ends inside a table was cut off (a full disk, a copy
        // still being written): it is shown, and said to be incomplete.
        if (!ended) found_.patternCutOff = true;
        // The next card's echo may end the table.
        noteFrequencyCard(endingLine);
    }

    // The table's rows read once for both the index and the sweep's figures,
    // which are worked out at once (the rows are let go, their room kept
    // for the next table), over the ground the block has named so far.
    bool readPatternWithFigures(StoredPattern& pattern, std::string_view& endingLine) {
        // A sphere of 0.25 degrees; a longer table is read again for its figures.
        constexpr std::size_t kMostFigureRows = std::size_t{1} << 20;
        figureRows_.rows.clear();
        figureRows_.peakGainTotal = -999.999f;
        if (!angles_) angles_ = std::make_unique<AngleCache>();
        IndexFigureRows reader(figureRows_, logTrace_, pattern.axisGains, kMostFigureRows, *angles_, heldTemplate_);
        const bool ended = readRows(file_, reader, pattern, &endingLine);
        reader.addTo(pattern);
        if (reader.readable()) {
            pattern.figuresOverGround = block()->overGround;
            pattern.totalFigures = patternFigures(figureRows_.rows, figureRows_.peakGainTotal, DrawnField::Total,
                                                  pattern.figuresOverGround);
        }
        return ended;
    }

    // The most rows the file could hold from `offset` on: room reserved for
    // a table read whole at once, so that it never grows by copies (each of
    // which would hold the rows twice over).
    std::size_t rowsThatFit(std::uint64_t offset) const {
        constexpr std::uint64_t kShortestRowBytes = 100;  // a row of either layout is longer
        std::error_code noSize;
        const std::uint64_t size = std::filesystem::file_size(path_, noSize);
        const std::uint64_t rows = noSize || size < offset ? 0 : (size - offset) / kShortestRowBytes;
        return static_cast<std::size_t>(std::min<std::uint64_t>(rows, mostBytes_ / sizeof(PatternRow)));
    }

    // The rows of one table are held in memory while it is shown.
    void keepRoomFor(std::size_t rows) {
        const std::size_t kept = kept_;
        keep(rows * sizeof(PatternRow));
        kept_ = kept;
        largestRoom_ = std::max(largestRoom_, rows * sizeof(PatternRow));
    }

    AppState& found_;
    std::string path_;
    NecLineReader file_;
    std::string shownName_;
    bool logTrace_;
    std::size_t mostBytes_;
    int wholeResult_;              // the result whose rows are read with the index
    IndexFigures figures_;
    PatternRows figureRows_;       // a first table's rows, while its figures are worked out
    std::unique_ptr<AngleCache> angles_;  // the angles those rows were read with, for the next table
    HeldTemplate heldTemplate_;  // the template they were held against, for the next table
    int resultsOfEndedBlocks_ = 0;  // the results of the blocks before the last
    std::size_t kept_ = 0;
    std::size_t largestRoom_ = 0;  // the largest table's rows, when one is shown
    bool segmentsRead_ = false;
    std::size_t segmentRows_ = 0;  // the segmentation table's rows, read or not
    bool excitationSeen_ = false;
    ExecutionStarts executions_;
    bool lastNamedAxisGains_ = false;
    // What the last heading above a table said its gains are, until the table.
    std::optional<GainKind> namedGainKind_;
    bool sourceRowsOpen_ = false;  // the line read may be another source's row
    bool budgetOpen_ = false;      // the block's power budget heading was read
    std::vector<EchoedCard> frequencyCards_;
    NecIndex index_;
};

}  // namespace

NecIndex readNecIndex(const std::string& path, AppState& state, const std::string& traceSelect,
                      std::size_t mostBytes, int wholeResult, ReadProgress* progress, IndexFigures figures) {
    return namingOverflowFile(kOperation, state.fileName, [&] {
        IndexReader reader(path, state, traceSelect, mostBytes, wholeResult, figures);
        reader.setProgress(progress);
        return reader.read();
    });
}

PatternRows takeResultRows(NecIndex& index, int number, const std::string& shownName) {
    StoredPattern* const pattern = index.patternOf(number);
    if (pattern == nullptr || !pattern->kept || !pattern->keptToShow) return readResultRows(index, number, shownName);
    StoredPattern& shown = *pattern;
    PatternRows rows = std::move(*shown.kept);
    shown.kept.reset();
    shown.keptToShow = false;
    rows.passedOver += shown.passedOverLines;
    return rows;
}

namespace {

// The rows of result `number` read from the file by a reader of `Rows`, made
// by `make(rows, pattern)`.
template <typename Make>
PatternRows readRowsWith(const NecIndex& index, int number, const std::string& shownName, Make make) {
    const StoredPattern* pattern = index.patternOf(number);
    if (pattern == nullptr) return {};
    if (pattern->kept) {
        PatternRows rows = *pattern->kept;
        rows.passedOver += pattern->passedOverLines;
        return rows;
    }
    return namingOverflowFile(kOperation, shownName, [&] {
        NecLineReader file(index.file.path, kOperation, shownName, {pattern->rowsOffset, index.file.nec2c});
        if (!indexedFile(index.file.path, file, index.file.logTrace).sameFileAs(index.file))
            throw IndexedFileChanged();
        PatternRows rows;
        rows.rows.reserve(pattern->rowCount);
        StoredPattern read;
        auto reader = make(rows, *pattern);
        readRows(file, reader, read);
        if (read.rowCount != pattern->rowCount) throw IndexedFileChanged();
        rows.passedOver += read.passedOverLines;
        return rows;
    });
}

}  // namespace

PatternRows readResultRows(const NecIndex& index, int number, const std::string& shownName) {
    return readRowsWith(index, number, shownName, [&](PatternRows& rows, const StoredPattern& pattern) {
        return WholeRows(rows, index.file.logTrace, pattern.axisGains, [] {});
    });
}

PatternRows readFigureRows(const NecIndex& index, int number, const std::string& shownName) {
    return readRowsWith(index, number, shownName, [&](PatternRows& rows, const StoredPattern& pattern) {
        return FigureRows(rows, index.file.logTrace, pattern.axisGains);
    });
}

}  // namespace kelvane
