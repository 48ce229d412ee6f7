# Writes the C++ definition of a program's --help text from its scdoc manual page, so that
# the help is not a second hand-kept copy of the manual. Usage:
#   awk -v page=PAGE -v header=cli/command_line.h -v name=velunor::cli::kUsage \
#       -f help-from-manual.awk PAGE
#
# The help takes from PAGE:
#   - the lines between "; help-begin" and "; help-end" ("; help-begin indented" indents
#     them by two blanks), with scdoc's markup taken away: *bold* and _underline_ marks,
#     "++" line breaks, backslash escapes; a leading tab becomes two blanks;
#   - the text of every "; help: TEXT" comment line, as it stands (help-only lines).
# Other lines and other scdoc comments are the manual's alone.

BEGIN {
  inside = 0
  indent = ""
  literal = 0
  print "// Generated from " page " by cmake/help-from-manual.awk: edit the manual page."
  print "#include \"" header "\""
  print ""
  printf "const std::string_view %s = R\"help(", name
}

function plain(line,    lead) {
  if (line ~ /^```/) {
    literal = !literal
    return ""
  }
  if (literal) return line
  sub(/\+\+$/, "", line)
  gsub(/\\\\/, "\001", line)
  gsub(/\\\*/, "\002", line)
  gsub(/\\_/, "\003", line)
  gsub(/[*_]/, "", line)
  gsub(/\001/, "\\", line)
  gsub(/\002/, "*", line)
  gsub(/\003/, "_", line)
  lead = ""
  while (line ~ /^\t/) {
    sub(/^\t/, "", line)
    lead = lead "  "
  }
  return lead line
}

/^; help-begin/ { inside = 1; indent = ($0 ~ / indented$/) ? "  " : ""; next }
/^; help-end$/ { inside = 0; next }
/^; help:/ { text = substr($0, 9); print text; next }
/^;/ { next }
inside {
  text = plain($0)
  if ($0 !~ /^```/) print indent text
}

END { print ")help\";" }
