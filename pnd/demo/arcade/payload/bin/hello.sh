#!/usr/bin/env bash
echo "running in $PWD with: $*"
