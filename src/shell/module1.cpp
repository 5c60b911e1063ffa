/*
 * Gives every caller the same date service, built on first use.
 */
#include "shell/module1.h"

#include "shell/date_service.h"

namespace Module1 {

shell::DateService& datesrv() {
  static shell::DateService service;
  return service;
}

}  // namespace Module1
