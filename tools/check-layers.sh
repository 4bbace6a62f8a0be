#!/usr/bin/env bash
# The layers' boundaries, as the includes show them: no public engine header and no game file
# includes a Box2D, SDL, curl or nlohmann-json header (nor names a Box2D type), so those
# libraries stay the engine's own business; no public engine header but the loader's
# definitions includes the full JSON type; and the engine's internal headers (engine/internal)
# are reached only by the engine, its tests and its benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](box2d/|SDL|curl/|nlohmann/)'
# The engine's JSON type is the data format's, so the engine's two JSON headers name the library
# for everyone: the declaration alone (json_fwd.h) and the full type (json.h).
allowed=(
  engine/include/engine/json_fwd.h
  engine/include/engine/json.h
)
status=0
while IFS= read -r hit; do
  file=${hit%%:*}
  [[ " ${allowed[*]} " == *" $file "* ]] && continue
  echo "layers: $hit (a public engine header or game file includes an outside library's header)" >&2
  status=1
done < <(grep -rnE "$pattern" engine/include game || true)
# Nor does a public engine header name Box2D's types: the physics components hold opaque handles.
while IFS= read -r hit; do
  echo "layers: $hit (a public engine header names a Box2D type)" >&2
  status=1
done < <(grep -rnE '\bb2[A-Za-z_]+' engine/include || true)
# The JSON type in full costs every file that parses it about a second, so a public engine header
# declares it (engine/json_fwd.h) or the loader's reflection (engine/serialize_fwd.h) instead; the
# .cpp files that read, build or reflect include the full headers. Only these headers include
# engine/json.h or engine/serialize.h (each with its reason):
json_full=(
  engine/include/engine/serialize.h  # the loader's definitions themselves, for those .cpp files
)
full='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]engine/(json|serialize)\.h[">]'
while IFS= read -r hit; do
  file=${hit%%:*}
  [[ " ${json_full[*]} " == *" $file "* ]] && continue
  echo "layers: $hit (a public engine header includes the full JSON type: declare with engine/json_fwd.h or engine/serialize_fwd.h and move the body to the .cpp)" >&2
  status=1
done < <(grep -rnE "$full" engine/include || true)
internal='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]engine/internal/'
while IFS= read -r hit; do
  echo "layers: $hit (only the engine, its tests and its benchmarks reach the engine's internal headers)" >&2
  status=1
done < <(grep -rnE "$internal" engine/include game app sdk || true)
[ "$status" -eq 0 ] && echo "layers: clean"
exit "$status"
