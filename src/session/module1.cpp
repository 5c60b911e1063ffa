/*
 * Keeps the shared date service as a function-local static, built on the first call.
 */
#include "session/module1.h"

#include "session/date_service.h"

namespace Module1 {

session::DateService& datesrv() {
  static session::DateService service;
  return service;
}

}  // namespace Module1
