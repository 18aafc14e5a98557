/*
 * A value set in the environment wins even when empty; otherwise "software" and "0" are chosen
 * without a render node, and empty strings with one.
 */
#include "platform/backend/renderer_choice.h"

namespace win {
namespace {

std::string FromEnvironmentOr(const char* environment, const char* otherwise) {
  return environment != nullptr ? environment : otherwise;
}

}  // namespace

RendererChoice ChooseRenderer(bool hasRenderNode, const char* environmentDriver, const char* environmentAcceleration) {
  return {FromEnvironmentOr(environmentDriver, hasRenderNode ? "" : "software"),
          FromEnvironmentOr(environmentAcceleration, hasRenderNode ? "" : "0")};
}

}  // namespace win
