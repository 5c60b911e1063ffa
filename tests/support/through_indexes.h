#pragma once
// Report fills tested twice, through the global data "throughIndexes": their rows read in table
// order, and found through the indexes.
namespace testsupport {

// The global data: "read in order" and "through the indexes" (call from initTestCase_data).
void readInOrderAndThroughIndexes();

// With the global data "through the indexes": a row far on in t5 and t18, of no kind and no date
// in any range, so that a fill's range holds a small part of each table and its rows are found
// through the indexes rather than read in order.
void farRowsWhenAsked();

}  // namespace testsupport
