// A file of the fixture's session library in the folder of the host's side.
#pragma once
