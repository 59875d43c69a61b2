/*
 * Serial-port functions with empty bodies: building a DCB returns false, opening returns nullptr,
 * and COM n maps to /dev/ttyS(n-1), so COM1 gives /dev/ttyS0.
 */
#include "platform/serial.h"

namespace plat::serial {

bool buildDcb(std::string_view, Dcb&) { return false; }
std::string devicePath(int com) { return "/dev/ttyS" + std::to_string(com - 1); }
void setDeviceMap(std::function<std::string(int)>) {}
int comNumber(std::string_view) { return 0; }
std::unique_ptr<Port> open(std::string_view) { return nullptr; }
void setPortFactory(std::function<std::unique_ptr<Port>(std::string_view)>) {}

}  // namespace plat::serial
