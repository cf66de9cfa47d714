// The party read back through the property members, as the program's status, item and skill pages
// call them: every member's record, its skills' records, and every bag category's items. For the
// fuzz targets, so that a value that loads but breaks those members is found; aborts on a count
// below 0.
#pragma once

void ReadPartyBack();
