# bash completion for kavora, kavora-batch and kavora-send. The options,
# kavora-batch's operations and kavora-send's subcommands and command names
# are read from the programs themselves (--help, kavora-send commands), so
# that this file never lists them a second time. Installed once per program
# name under share/bash-completion/completions/.

# The long options that the program's --help names.
_kavora_options() {
  "$1" --help 2>/dev/null | grep -o -- '--[a-z][a-z-]*' | sort -u
}

# Files and folders, for the words that name pictures or scripts.
_kavora_files() {
  compopt -o filenames 2>/dev/null
  COMPREPLY+=($(compgen -f -- "$1"))
}

_kavora() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
  COMPREPLY=()
  case $prev in
    --system) COMPREPLY=($(compgen -W '95 31' -- "$cur")); return ;;
    --scale) COMPREPLY=($(compgen -W 'auto 1 2 3 4 5 6 7 8' -- "$cur")); return ;;
    --screen | --session) return ;;
    --lang) COMPREPLY=($(compgen -W 'ja en' -- "$cur")); return ;;
    --input | --screenshot) _kavora_files "$cur"; return ;;
  esac
  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "$(_kavora_options "$1")" -- "$cur"))
  else
    _kavora_files "$cur"
  fi
}

# kavora-batch's operations: the first word of each line after "operations:".
_kavora_batch_operations() {
  "$1" --help 2>/dev/null | sed -n '/^operations:/,$ s/^  \([a-z][a-z-]*\).*/\1/p'
}

_kavora_batch() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
  COMPREPLY=()
  case $prev in
    --region) return ;;
    --lang) COMPREPLY=($(compgen -W 'ja en' -- "$cur")); return ;;
    --output-dir) compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -d -- "$cur")); return ;;
  esac
  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "$(_kavora_options "$1")" -- "$cur"))
    return
  fi
  # The operands before this word, options and their values left out.
  local operands=() i
  for ((i = 1; i < COMP_CWORD; i++)); do
    case ${COMP_WORDS[i]} in
      --region | --output-dir | --lang) ((i++)) ;;
      --*) ;;
      *) operands+=("${COMP_WORDS[i]}") ;;
    esac
  done
  local operations
  operations=$(_kavora_batch_operations "$1")
  # The first word is the operation of the many-files form or IN of the
  # single form; the third is the single form's operation.
  if ((${#operands[@]} == 0)) ||
    { ((${#operands[@]} == 2)) && ! grep -qx -- "${operands[0]}" <<<"$operations"; }; then
    COMPREPLY=($(compgen -W "$operations" -- "$cur"))
  fi
  _kavora_files "$cur"
}

_kavora_send() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
  COMPREPLY=()
  if [[ $prev == --session ]]; then
    COMPREPLY=($(compgen -W "$("$1" sessions 2>/dev/null)" -- "$cur"))
    return
  fi
  if [[ $prev == --lang ]]; then
    COMPREPLY=($(compgen -W 'ja en' -- "$cur"))
    return
  fi
  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "$(_kavora_options "$1")" -- "$cur"))
    return
  fi
  local subcommand='' i
  for ((i = 1; i < COMP_CWORD; i++)); do
    case ${COMP_WORDS[i]} in
      --session | --lang) ((i++)) ;;
      --*) ;;
      *) subcommand=${COMP_WORDS[i]}; break ;;
    esac
  done
  case $subcommand in
    '')
      # The subcommands: the first word of the usage's indented lines.
      COMPREPLY=($(compgen -W "$("$1" --help 2>/dev/null | sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p')" -- "$cur")) ;;
    command)
      COMPREPLY=($(compgen -W "$("$1" commands 2>/dev/null | cut -f2)" -- "$cur")) ;;
    screenshot | play | capture-file) _kavora_files "$cur" ;;
  esac
}

complete -F _kavora kavora
complete -F _kavora_batch kavora-batch
complete -F _kavora_send kavora-send
