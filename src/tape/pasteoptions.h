#pragma once

// The two paste options as the paste options dialog shows them: where an
// operator is added (PasteAdd::Nowhere, AfterNumber, AfterLine) and which one
// (an index into PasteAdd::Operators, "+*-/"). A value outside its range shows
// as the first choice, no additions or "+", and is stored as such on OK.
struct PasteOptions {
  int where = 0;
  int what = 0;

  static PasteOptions fromSettings(int where, int what);
  bool operator==(const PasteOptions&) const = default;
};
