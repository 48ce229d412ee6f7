// Writes velunor-calc's bash completion: first what the reports' descriptions give (the
// reports' names and each report's options, and which options take a value, name a zone or
// repeat a case), then the script that reads it (dist/velunor-calc.bash-completion), so that a
// report added in calc is completed without a change to the script.
//
//   velunor-calc-completion-words SCRIPT OUTPUT

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "calc/reports.h"

namespace {

using velunor::FieldKind;
using velunor::ReportDescription;
using velunor::ReportField;

// The options of every report that take a value; --dms, --batch and these come first.
constexpr std::string_view kCommonValued[] = {"--format", "--svg"};

std::vector<std::string> OptionsOf(const ReportDescription& description) {
  std::vector<std::string> options;
  if (description.takesAngles()) options.emplace_back("--dms");
  options.emplace_back("--batch");
  options.emplace_back("--format");
  // --svg draws the report's picture: only a report with one takes it.
  if (description.hasPicture) options.emplace_back("--svg");
  for (const ReportField& field : description.fields) {
    if (!field.option.empty()) options.emplace_back(field.option);
  }
  if (description.repetition) options.emplace_back(description.repetition->option);
  return options;
}

std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

// " a b c ": a list a pattern *" $word "* finds a word in.
std::string Padded(const std::set<std::string>& words) {
  std::string text = " ";
  for (const std::string& word : words) text += word + " ";
  return text;
}

// A bash function that answers for its argument from `cases` ("        name) echo ... ;;\n"
// lines) and fails for any other.
std::string CaseFunction(std::string_view name, std::string_view comment,
                         const std::string& cases) {
  return "# " + std::string(comment) + "\n" + std::string(name) + "()\n{\n    case $1 in\n" +
         cases + "        *) return 1 ;;\n    esac\n}\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: velunor-calc-completion-words SCRIPT OUTPUT\n");
    return 2;
  }
  std::ifstream scriptFile(argv[1], std::ios::binary);
  const std::string script((std::istreambuf_iterator<char>(scriptFile)),
                           std::istreambuf_iterator<char>());
  if (!scriptFile && !scriptFile.eof()) {
    std::fprintf(stderr, "velunor-calc-completion-words: cannot read %s\n", argv[1]);
    return 1;
  }
  std::vector<std::string> names;
  std::set<std::string> all{"--dms", "--batch"};
  std::set<std::string> valued(std::begin(kCommonValued), std::end(kCommonValued));
  std::set<std::string> zones;
  std::set<std::string> repeats;
  std::set<std::string> single;  // options that go with a single case only
  std::string fileCases;
  std::string cases;
  std::string fieldCases;
  for (const ReportDescription* description : velunor::ReportDescriptions()) {
    names.emplace_back(description->name);
    cases += "        " + std::string(description->name) + ") echo '" +
             Joined(OptionsOf(*description)) + "' ;;\n";
    // A report with options of its own takes them after its fields too.
    fieldCases +=
        "        " + std::string(description->name) + ") echo " +
        std::to_string(description->hasOwnOptions() ? description->givenFieldCount() : 0) + " ;;\n";
    for (const ReportField& field : description->fields) {
      if (field.option.empty()) continue;
      all.emplace(field.option);
      if (field.kind != FieldKind::kSwitch) valued.emplace(field.option);
      if (field.kind == FieldKind::kZone) zones.emplace(field.option);
      if (field.kind == FieldKind::kOutputFile || field.option == description->insteadOfGiven) {
        single.emplace(field.option);
      }
      if (!field.fileType.empty()) {
        fileCases += "        " + std::string(field.option) + ") echo " +
                     std::string(field.fileType) + " ;;\n";
      }
    }
    if (description->repetition) {
      all.emplace(description->repetition->option);
      valued.emplace(description->repetition->option);
      repeats.emplace(description->repetition->option);
    }
  }
  all.insert(valued.begin(), valued.end());
  std::string words =
      "# bash completion for velunor-calc                         -*- shell-script -*-\n"
      "# The reports and their options, from the reports' descriptions (made at build time by\n"
      "# cli/completion_words.cpp); the completion itself follows.\n";
  words += "_velunor_calc_reports='" + Joined(names) + "'\n";
  words += "_velunor_calc_options='" + Padded(all) + "'  # every option of every report\n";
  words += "_velunor_calc_valued='" + Padded(valued) + "'  # options that take a value\n";
  words += "_velunor_calc_zones='" + Padded(zones) + "'  # options whose value is a zone\n";
  words += "_velunor_calc_repeats='" + Padded(repeats) + "'  # options that repeat a case\n";
  words += "_velunor_calc_single='" + Padded(single) + "'  # options of a single case only\n";
  words += CaseFunction("_velunor_calc_report_options",
                        "The options of the report $1; fails for a name that is no report.", cases);
  words += CaseFunction(
      "_velunor_calc_file_type",
      "The usual name ending of the file that option $1 names; fails for an option of no file.",
      fileCases);
  words += CaseFunction("_velunor_calc_report_fields",
                        "How many field texts the report $1 has before the options it takes "
                        "after them; 0 for a report that takes options only before its fields.",
                        fieldCases);
  words += '\n';
  std::ofstream output(argv[2], std::ios::binary | std::ios::trunc);
  output << words;
  output << script;
  output.close();
  if (!output) {
    std::fprintf(stderr, "velunor-calc-completion-words: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
