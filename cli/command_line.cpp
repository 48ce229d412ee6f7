#include "cli/command_line.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <utility>

#include "calc/angles.h"

namespace velunor::cli {

std::string NotAnAngleReason(std::size_t angleNumber) {
  return "angle " + std::to_string(angleNumber) +
         " is neither [+|-]D[:M[:S]] nor a 14-character masked text";
}

namespace {

// The options every report takes.
enum class CommonOption : std::uint8_t { kDms, kBatch, kFormat, kSvg };

struct CommonOptionSyntax {
  std::string_view name;
  CommonOption option;
  bool takesValue;
};

constexpr std::array kCommonOptions{
    CommonOptionSyntax{"--dms", CommonOption::kDms, false},
    CommonOptionSyntax{"--batch", CommonOption::kBatch, false},
    CommonOptionSyntax{"--format", CommonOption::kFormat, true},
    CommonOptionSyntax{"--svg", CommonOption::kSvg, true},
};

// An option of a report's own: the report whose description has it, and the field it gives,
// or its repetition.
struct OwnOption {
  ReportIndex report = 0;
  std::optional<std::size_t> field;  // none: the repetition
  bool takesValue = true;
};

// The option named `argument` among the reports' own, those of `report` first.
std::optional<OwnOption> FindOwnOption(std::string_view argument, ReportIndex report) {
  const std::span<const ReportDescription* const> all = ReportDescriptions();
  std::optional<OwnOption> found;
  for (std::size_t i = 0; i < all.size() && !found; ++i) {
    const ReportIndex candidate = i == 0 ? report : (i <= report ? i - 1 : i);
    const ReportDescription& description = *all[candidate];
    if (const std::optional<std::size_t> field = description.fieldOfOption(argument)) {
      found = OwnOption{candidate, field, description.fields[*field].kind != FieldKind::kSwitch};
    } else if (description.repetition && description.repetition->option == argument) {
      found = OwnOption{candidate, std::nullopt, true};
    }
  }
  return found;
}

// The options as they were given, before they are checked against each other.
struct GivenOptions {
  bool dms = false;
  bool batch = false;
  std::optional<BatchFormat> format;
  std::optional<std::string> svgFile;
  // The reports' own, in the order given: the option, its value.
  std::vector<std::pair<OwnOption, std::string>> own;
  std::optional<std::uint32_t> repeat;  // the value of the report's repetition option
};

std::optional<std::string> SetOnce(bool& flag, std::string_view name) {
  if (flag) return std::string(name) + " given twice";
  flag = true;
  return std::nullopt;
}

std::optional<std::string> TakeCommon(GivenOptions& options, const CommonOptionSyntax& syntax,
                                      std::string_view value) {
  switch (syntax.option) {
    case CommonOption::kDms:
      return SetOnce(options.dms, syntax.name);
    case CommonOption::kBatch:
      return SetOnce(options.batch, syntax.name);
    case CommonOption::kFormat: {
      if (options.format) return "--format given twice";
      constexpr std::array<std::pair<std::string_view, BatchFormat>, 3> kFormats{
          {{"tsv", BatchFormat::kTsv},
           {"jsonl", BatchFormat::kJsonl},
           {"text", BatchFormat::kText}}};
      for (const auto& [name, format] : kFormats) {
        if (value == name) options.format = format;
      }
      if (!options.format) return "--format takes tsv, jsonl or text";
      return std::nullopt;
    }
    case CommonOption::kSvg:
      break;
  }
  if (options.svgFile) return "--svg given twice";
  options.svgFile = std::string(value);
  return std::nullopt;
}

std::optional<std::string> TakeOwn(GivenOptions& options, const OwnOption& option,
                                   std::string_view name, std::string_view value,
                                   ReportIndex report) {
  for (const auto& [given, text] : options.own) {
    if (given.report == option.report && given.field == option.field) {
      return std::string(name) + " given twice";
    }
  }
  if (!option.field) {
    const ReportRepetition& repetition = *ReportDescriptions()[option.report]->repetition;
    std::uint32_t count = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), count);
    if (error != std::errc() || end != value.data() + value.size() || count == 0 ||
        count > repetition.most) {
      return std::string(name) + " takes a whole number from 1 to " +
             std::to_string(repetition.most);
    }
    if (option.report == report) options.repeat = count;
  }
  options.own.emplace_back(option, option.takesValue ? std::string(value) : std::string(name));
  return std::nullopt;
}

// "a", "a and b", "a, b and c".
std::string Listed(const std::vector<std::string_view>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  return text;
}

// The options of a report's own, in the order of its fields, then its repetition.
std::vector<std::string_view> OwnOptionNames(const ReportDescription& description) {
  std::vector<std::string_view> names;
  for (const ReportField& field : description.fields) {
    if (!field.option.empty()) names.push_back(field.option);
  }
  if (description.repetition) names.push_back(description.repetition->option);
  return names;
}

}  // namespace

std::string UsageSynopsis() {
  const std::span<const ReportDescription* const> all = ReportDescriptions();
  std::size_t width = 0;
  for (const ReportDescription* description : all)
    width = std::max(width, description->name.size());
  std::string usage = "Usage:\n";
  for (const ReportDescription* description : all) {
    usage += "  velunor-calc ";
    usage += description->name;
    usage.append(width + 1 - description->name.size(), ' ');
    if (description->takesAngles()) usage += "[--dms] ";
    for (const ReportField& field : description->fields) {
      if (field.option.empty()) continue;
      usage += '[';
      usage += field.option;
      if (field.kind != FieldKind::kSwitch) {
        usage += ' ';
        usage += field.name;
      }
      usage += "] ";
    }
    if (const std::optional<ReportRepetition>& repetition = description->repetition) {
      usage += '[';
      usage += repetition->option;
      usage += ' ';
      usage += repetition->valueName;
      usage += "] ";
    }
    usage += description->caseFieldNames();
    usage += '\n';
  }
  usage +=
      "  velunor-calc REPORT [--dms] --batch [--format tsv|jsonl|text] < cases\n"
      "  velunor-calc REPORT [--dms] --svg FILE FIELD...\n"
      "  velunor-calc --help\n"
      "  velunor-calc --version\n";
  return usage;
}

Command ParseCommandLine(std::span<const std::string_view> arguments) {
  if (arguments.empty()) return UsageError{"no report named"};
  if (arguments.size() == 1 && (arguments.front() == "--help" || arguments.front() == "-h")) {
    return ShowHelp{};
  }
  if (arguments.size() == 1 && arguments.front() == "--version") return ShowVersion{};

  const std::string_view name = arguments.front();
  const std::optional<ReportIndex> found = FindReport(name);
  if (!found) return UsageError{"unknown report \"" + std::string(name) + "\""};
  const ReportIndex report = *found;
  const ReportDescription& syntax = *ReportDescriptions()[report];

  std::span<const std::string_view> fields = arguments.subspan(1);
  GivenOptions options;
  // Takes the options at the front of `rest`; the reason for a usage error, or nothing.
  const auto takeOptions =
      [&options, report](std::span<const std::string_view>& rest) -> std::optional<std::string> {
    while (!rest.empty()) {
      const std::string_view argument = rest.front();
      const CommonOptionSyntax* common = nullptr;
      for (const CommonOptionSyntax& candidate : kCommonOptions) {
        if (candidate.name == argument) common = &candidate;
      }
      const std::optional<OwnOption> own =
          common == nullptr ? FindOwnOption(argument, report) : std::nullopt;
      if (common == nullptr && !own) break;
      const bool takesValue = common != nullptr ? common->takesValue : own->takesValue;
      std::string_view value;
      if (takesValue) {
        if (rest.size() < 2) return std::string(argument) + " needs a value";
        value = rest[1];
      }
      std::optional<std::string> reason = common != nullptr
                                              ? TakeCommon(options, *common, value)
                                              : TakeOwn(options, *own, argument, value, report);
      if (reason) return reason;
      rest = rest.subspan(takesValue ? 2 : 1);
    }
    return std::nullopt;
  };
  if (std::optional<std::string> reason = takeOptions(fields)) return UsageError{*reason};
  const std::size_t fieldCount = syntax.givenFieldCount();
  // The fields a single case gives: the report's own count, and as many more groups of its
  // repeated fields as stand before the first option after them.
  std::size_t caseFieldCount = std::min(fieldCount, fields.size());
  if (syntax.repeatedFields > 0 && !options.batch) {
    const auto isOption = [report](std::string_view argument) {
      for (const CommonOptionSyntax& candidate : kCommonOptions) {
        if (candidate.name == argument) return true;
      }
      return FindOwnOption(argument, report).has_value();
    };
    while (caseFieldCount < fields.size() && !isOption(fields[caseFieldCount])) ++caseFieldCount;
  }
  if (syntax.hasOwnOptions() && !options.batch && fields.size() > caseFieldCount) {
    // The report's own options, and any other, may follow its fields.
    std::span<const std::string_view> trailing = fields.subspan(caseFieldCount);
    if (std::optional<std::string> reason = takeOptions(trailing)) return UsageError{*reason};
    if (!trailing.empty()) {
      return UsageError{std::string(syntax.name) + " takes " + syntax.caseFieldNames() +
                        ", then options only; \"" + std::string(trailing.front()) + "\" is none"};
    }
    fields = fields.first(caseFieldCount);
  }
  if (options.dms && !syntax.takesAngles()) {
    return UsageError{std::string(syntax.name) + " takes no --dms"};
  }
  for (const auto& [option, text] : options.own) {
    if (option.report == report) continue;
    const ReportDescription& owner = *ReportDescriptions()[option.report];
    const std::vector<std::string_view> names = OwnOptionNames(owner);
    return UsageError{Listed(names) + (names.size() == 1 ? " goes with " : " go with ") +
                      std::string(owner.name)};
  }
  if (options.repeat && options.svgFile) return UsageError{std::string(syntax.repetition->withSvg)};
  if (options.repeat && options.batch) return UsageError{std::string(syntax.repetition->withBatch)};

  OptionTexts optionTexts(syntax.fields.size());
  for (auto& [option, text] : options.own) {
    if (!option.field) continue;
    const ReportField& field = syntax.fields[*option.field];
    if (options.dms && field.kind == FieldKind::kAngle) {
      std::optional<std::string> masked = MaskedAngleText(text);
      if (!masked) {
        return UsageError{std::string(field.option) +
                          " is neither [+|-]D[:M[:S]] nor a 14-character masked text"};
      }
      text = std::move(*masked);
    }
    optionTexts[*option.field] = std::move(text);
  }
  for (std::size_t i = 0; i < syntax.fields.size(); ++i) {
    const ReportField& field = syntax.fields[i];
    if (field.goesWith.empty() || !optionTexts[i]) continue;
    const std::optional<std::size_t> partner = syntax.fieldOfOption(field.goesWith);
    if (partner && !optionTexts[*partner]) {
      return UsageError{std::string(field.option) + " goes with " + std::string(field.goesWith)};
    }
  }
  const AngleNotation kind = options.dms ? AngleNotation::kDms : AngleNotation::kDecimal;
  // What only a single case has: the files it writes, and the option standing for its fields.
  for (std::size_t i = 0; i < syntax.fields.size(); ++i) {
    const ReportField& field = syntax.fields[i];
    const bool single =
        field.kind == FieldKind::kOutputFile || field.option == syntax.insteadOfGiven;
    if (!single || field.option.empty() || !optionTexts[i]) continue;
    if (options.batch) {
      return UsageError{std::string(field.option) + " goes with a single case, not a batch"};
    }
    if (options.repeat) {
      return UsageError{std::string(field.option) + " goes with a single case, not " +
                        std::string(syntax.repetition->option)};
    }
  }
  const std::optional<std::size_t> insteadField =
      syntax.insteadOfGiven.empty() ? std::nullopt : syntax.fieldOfOption(syntax.insteadOfGiven);
  const bool givenInstead = insteadField && optionTexts[*insteadField];

  if (options.batch) {
    if (options.svgFile) return UsageError{"--svg draws a single case, not a batch"};
    if (!fields.empty()) {
      return UsageError{"--batch reads the cases from standard input, but " +
                        std::to_string(fields.size()) + " field texts were given"};
    }
    return RunBatch{report, kind, options.format.value_or(BatchFormat::kTsv),
                    std::move(optionTexts)};
  }
  if (options.format && !options.repeat) {
    return UsageError{
        "--format goes with --batch" +
        (syntax.repetition ? " or " + std::string(syntax.repetition->option) : std::string())};
  }

  const bool countFits = givenInstead
                             ? fields.empty()
                             : fields.size() == fieldCount ||
                                   (syntax.repeatedFields > 0 && fields.size() > fieldCount &&
                                    (fields.size() - fieldCount) % syntax.repeatedFields == 0);
  if (!countFits) {
    if (givenInstead) {
      return UsageError{std::string(syntax.insteadOfGiven) + " stands for " + syntax.fieldNames() +
                        ", but " + std::to_string(fields.size()) + " field texts were given"};
    }
    return UsageError{std::string(syntax.name) + " takes " + syntax.caseFieldNames() + ", " +
                      std::to_string(fields.size()) + " given"};
  }
  RunReport run{report,
                kind,
                {},
                std::move(optionTexts),
                options.svgFile,
                options.repeat.value_or(0),
                options.format.value_or(BatchFormat::kTsv)};
  // The fields given, each of its field's kind: after the report's own count, the repeated
  // ones over again.
  std::vector<const ReportField*> givenFields;
  for (const ReportField& field : syntax.fields) {
    if (field.option.empty()) givenFields.push_back(&field);
  }
  std::size_t angle = 0;
  for (std::size_t given = 0; given < fields.size(); ++given) {
    const std::size_t repeated = syntax.repeatedFields;
    const std::size_t index =
        given < fieldCount ? given : fieldCount - repeated + (given - fieldCount) % repeated;
    const std::string_view text = fields[given];
    if (givenFields[index]->kind != FieldKind::kAngle) {
      run.fields.emplace_back(text);
      continue;
    }
    ++angle;
    if (run.kind == AngleNotation::kDecimal) {
      run.fields.emplace_back(text);
      continue;
    }
    std::optional<std::string> masked = MaskedAngleText(text);
    if (!masked) return UsageError{NotAnAngleReason(angle)};
    run.fields.push_back(std::move(*masked));
  }
  return run;
}

}  // namespace velunor::cli
