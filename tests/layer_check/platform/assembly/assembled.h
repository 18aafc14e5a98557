// A header of the fixture's session assembly.
#pragma once
